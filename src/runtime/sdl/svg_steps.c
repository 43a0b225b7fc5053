// The SVG rasteriser of SDL_image (nanosvg), configured exactly as SDL_image 2.6's IMG_svg.c
// configures it (SDL's own C library functions, so that even the sort of the edges is the same),
// with nsvgRasterize's loop over the shapes driven a few parts at a time. Everything else is
// nanosvg's own code, unchanged.
#include "runtime/sdl/svg_steps.h"

#include <SDL.h>

#define free SDL_free
#define malloc SDL_malloc
#undef memcpy
#define memcpy SDL_memcpy
#undef memset
#define memset SDL_memset
#define qsort SDL_qsort
#define realloc SDL_realloc
#define sscanf SDL_sscanf
#undef strchr
#define strchr SDL_strchr
#undef strcmp
#define strcmp SDL_strcmp
#undef strncmp
#define strncmp SDL_strncmp
#undef strncpy
#define strncpy SDL_strlcpy
#define strlen SDL_strlen
#define strstr SDL_strstr
#define strtol SDL_strtol
#define strtoll SDL_strtoll

#define acosf SDL_acosf
#define atan2f SDL_atan2f
#define cosf SDL_cosf
#define ceilf SDL_ceilf
#define fabs SDL_fabs
#define fabsf SDL_fabsf
#define floorf SDL_floorf
#define fmodf SDL_fmodf
#define pow SDL_pow
#define sinf SDL_sinf
#define sqrt SDL_sqrt
#define sqrtf SDL_sqrtf
#define tanf SDL_tanf
#define roundf SDL_roundf
#ifndef FLT_MAX
#define FLT_MAX 3.402823466e+38F
#endif
#undef HAVE_STDIO_H

#define NSVG_EXPORT static
#define NANOSVG_IMPLEMENTATION
#include <nanosvg.h>
#define NANOSVGRAST_IMPLEMENTATION
#include <nanosvgrast.h>

struct KenoSvgSteps {
  NSVGimage* image;
  NSVGrasterizer* rasterizer;
  SDL_Surface* surface;
  float scale;
  NSVGshape* shape;  // the shape whose part is next; null: the shapes are done
  int outline_next;  // the shape's fill is done, its outline is next
  int whole;
};

KenoSvgSteps* KenoSvgBegin(const char* svg, size_t size, int width) {
  KenoSvgSteps* steps = (KenoSvgSteps*)SDL_calloc(1, sizeof *steps);
  // nanosvg parses text that ends in a zero, in place.
  char* text = (char*)SDL_malloc(size + 1);
  if (steps == NULL || text == NULL) {
    SDL_free(steps);
    SDL_free(text);
    return NULL;
  }
  SDL_memcpy(text, svg, size);
  text[size] = '\0';
  // IMG_LoadSizedSVG_RW from here on, to nsvgRasterize.
  steps->image = nsvgParse(text, "px", 96.0f);
  SDL_free(text);
  if (steps->image == NULL || steps->image->width <= 0.0f || steps->image->height <= 0.0f) {
    KenoSvgEnd(steps);
    return NULL;
  }
  steps->rasterizer = nsvgCreateRasterizer();
  if (steps->rasterizer == NULL) {
    KenoSvgEnd(steps);
    return NULL;
  }
  steps->scale = width > 0 ? (float)width / steps->image->width : 1.0f;
  steps->surface = SDL_CreateRGBSurfaceWithFormat(
      0, (int)SDL_ceilf(steps->image->width * steps->scale),
      (int)SDL_ceilf(steps->image->height * steps->scale), 32, SDL_PIXELFORMAT_RGBA32);
  if (steps->surface == NULL) {
    KenoSvgEnd(steps);
    return NULL;
  }
  NSVGrasterizer* r = steps->rasterizer;
  SDL_Surface* surface = steps->surface;
  r->bitmap = (unsigned char*)surface->pixels;
  r->width = surface->w;
  r->height = surface->h;
  r->stride = surface->pitch;
  if (surface->w > r->cscanline) {
    r->cscanline = surface->w;
    r->scanline = (unsigned char*)realloc(r->scanline, (size_t)surface->w);
    if (r->scanline == NULL) {
      KenoSvgEnd(steps);
      return NULL;
    }
  }
  for (int i = 0; i < surface->h; i++) {
    memset(&r->bitmap[i * surface->pitch], 0, (size_t)surface->w * 4);
  }
  steps->shape = steps->image->shapes;
  return steps;
}

// One part of nsvgRasterize's loop (tx = ty = 0): the edges of the shape's fill or outline,
// flattened, sorted and filled.
static void RasterisePart(KenoSvgSteps* steps, NSVGshape* shape, int outline) {
  NSVGrasterizer* r = steps->rasterizer;
  const float scale = steps->scale;
  const float tx = 0.0f;
  const float ty = 0.0f;
  NSVGcachedPaint cache;
  nsvg__resetPool(r);
  r->freelist = NULL;
  r->nedges = 0;
  if (outline)
    nsvg__flattenShapeStroke(r, shape, scale);
  else
    nsvg__flattenShape(r, shape, scale);
  for (int i = 0; i < r->nedges; i++) {
    NSVGedge* e = &r->edges[i];
    e->x0 = tx + e->x0;
    e->y0 = (ty + e->y0) * NSVG__SUBSAMPLES;
    e->x1 = tx + e->x1;
    e->y1 = (ty + e->y1) * NSVG__SUBSAMPLES;
  }
  if (r->nedges != 0) qsort(r->edges, (size_t)r->nedges, sizeof(NSVGedge), nsvg__cmpEdge);
  nsvg__initPaint(&cache, outline ? &shape->stroke : &shape->fill, shape->opacity);
  nsvg__rasterizeSortedEdges(r, tx, ty, scale, &cache,
                             outline ? NSVG_FILLRULE_NONZERO : shape->fillRule);
}

int KenoSvgStep(KenoSvgSteps* steps, int parts) {
  if (steps == NULL || steps->surface == NULL) return 1;
  while (!steps->whole && parts > 0) {
    NSVGshape* shape = steps->shape;
    if (shape == NULL) {
      SDL_Surface* surface = steps->surface;
      nsvg__unpremultiplyAlpha((unsigned char*)surface->pixels, surface->w, surface->h,
                               surface->pitch);
      steps->whole = 1;
      break;
    }
    const int outline = steps->outline_next;
    if (outline) {
      steps->outline_next = 0;
      steps->shape = shape->next;
    } else {
      steps->outline_next = 1;
    }
    if (!(shape->flags & NSVG_FLAGS_VISIBLE)) continue;
    if (outline) {
      if (shape->stroke.type == NSVG_PAINT_NONE || !((shape->strokeWidth * steps->scale) > 0.01f))
        continue;
    } else if (shape->fill.type == NSVG_PAINT_NONE) {
      continue;
    }
    RasterisePart(steps, shape, outline);
    --parts;
  }
  return steps->whole;
}

SDL_Surface* KenoSvgTake(KenoSvgSteps* steps) {
  if (steps == NULL || !steps->whole) return NULL;
  SDL_Surface* surface = steps->surface;
  steps->surface = NULL;
  return surface;
}

void KenoSvgEnd(KenoSvgSteps* steps) {
  if (steps == NULL) return;
  if (steps->rasterizer != NULL) nsvgDeleteRasterizer(steps->rasterizer);
  if (steps->image != NULL) nsvgDelete(steps->image);
  SDL_FreeSurface(steps->surface);
  SDL_free(steps);
}
