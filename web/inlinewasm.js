// SPDX-License-Identifier: MIT
// The single file carries its program as base64 inside the page. Decoded here at once, it is
// compiled as soon as the page's script has run: the runtime would otherwise fetch it from its
// data: address, a round of the browser's loading tasks before the compiling can start.
Module.instantiateWasm = function(imports, receive) {
  WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports)
      .then(
          function(result) {
            receive(result.instance, result.module);
          },
          function(e) {
            abort(String(e));
          });
  return {};
};
