// SPDX-License-Identifier: MIT
// The single file carries its program as base64 inside the page. Decoded here at once, it is
// compiled as soon as the page's script has run: the runtime would otherwise fetch it from its
// data: address, a round of the browser's loading tasks before the compiling can start. The
// browser's own base64 decoder, where it has one, takes a tenth of the time of the runtime's loop.
Module.instantiateWasm = function(imports, receive) {
  var bytes = Uint8Array.fromBase64 ?
      Uint8Array.fromBase64(wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1)) :
      tryParseAsDataURI(wasmBinaryFile);
  WebAssembly.instantiate(bytes, imports)
      .then(
          function(result) {
            receive(result.instance, result.module);
          },
          function(e) {
            abort(String(e));
          });
  return {};
};
