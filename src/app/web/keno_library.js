// JavaScript library of the page's build (emcc --js-library), replacing Emscripten's own
// functions where the page needs another behaviour.
mergeInto(LibraryManager.library, {
  // SDL asks this when it sizes the canvas's pixels (at start and on every resize): the CSS
  // size times the returned ratio. The ratio is the screen's, capped at twice the CSS size and
  // at about four million pixels in all: a phone at scale 3 draws a third fewer pixels in each
  // direction and the game's art, rasterised for the canvas's pixels, follows. Module.kenoCanvasCap
  // ({scale, pixels}) replaces the cap (tools/web/measure.sh lifts it to measure the difference).
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var screenRatio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = Module['kenoCanvasCap'] || { scale: 2, pixels: 4000000 };
    var box = Module['canvas'].getBoundingClientRect();
    var area = box.width * box.height;
    var fit = area > 0 ? Math.sqrt(cap.pixels / area) : screenRatio;
    return Math.min(screenRatio, cap.scale, fit);
  },
});
