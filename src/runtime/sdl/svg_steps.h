#pragma once

// A picture rasterised from its SVG a few shapes at a time, to the very pixels SDL_image's
// IMG_LoadSizedSVG_RW(svg, width, 0) makes: the same rasteriser (nanosvg, from SDL_image's own
// source), configured as SDL_image configures it, driven over the picture's shapes in the same
// order onto the same memory. Only the loop is split: SDL_image rasterises all shapes in one
// call, and the browser page, which has no threads, would be held for all of a screen-sized
// picture at once. Built for the browser page only (svg_steps.c).
#include <stddef.h>

#include <SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KenoSvgSteps KenoSvgSteps;

// Parses the `size` bytes of SVG text for a picture `width` pixels wide (its height follows
// from the picture's own proportions); null when the text is no picture.
KenoSvgSteps* KenoSvgBegin(const char* svg, size_t size, int width);
// Rasterises up to `parts` more parts (a shape's fill or its outline); the part after the last
// shape un-premultiplies the pixels, as SDL_image's last step does. 1 once the picture is whole.
int KenoSvgStep(KenoSvgSteps* steps, int parts);
// The whole picture, RGBA32 as SDL_image gives it, for the caller to free; null before the
// picture is whole (or after it was taken).
SDL_Surface* KenoSvgTake(KenoSvgSteps* steps);
// Frees the work (and the picture, unless it was taken).
void KenoSvgEnd(KenoSvgSteps* steps);

#ifdef __cplusplus
}
#endif
