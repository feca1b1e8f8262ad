// What the page's script uses of the program's JavaScript, which runs in
// the next script element: the embedded WebAssembly as a data URI, and the
// function that decodes it.
declare const wasmBinaryFile: string;
declare function tryParseAsDataURI(uri: string): Uint8Array;
