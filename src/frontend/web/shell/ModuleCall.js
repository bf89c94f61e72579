// What the page hands the module as text. Emscripten's conversion to UTF-8
// joins a lone UTF-16 surrogate with whatever unit follows it ('4', U+D800,
// '5' would arrive as "4𐀵", a digit lost), so every text is made
// well-formed first: each lone surrogate becomes U+FFFD, as TextEncoder
// writes it. Every text that crosses goes through here.

// In Unicode mode a pair is one code point: only a lone surrogate matches.
const loneSurrogate = /[\uD800-\uDFFF]/gu;

export function wellFormed(value) {
  const text = String(value);
  if (typeof text.toWellFormed === 'function') return text.toWellFormed();
  return text.replace(loneSurrogate, '\uFFFD');
}

// The module's entry point `name` called with text arguments, each made
// well-formed; `returns` and `options` as ccall takes them.
export function callModule(core, name, returns, texts, options) {
  return core.ccall(name, returns, texts.map(() => 'string'), texts.map(wellFormed), options);
}
