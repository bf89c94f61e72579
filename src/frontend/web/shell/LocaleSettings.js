// The decimal separator of the browser's language, as Intl.NumberFormat
// writes it ('' when it writes none); the module takes it by the shared rule.
// A language that is no valid tag (WebKitGTK reports "C" under the C locale)
// falls back to the browser's own default.
export function decimalSeparator() {
  let format;
  try {
    format = new Intl.NumberFormat(navigator.language);
  } catch {
    format = new Intl.NumberFormat();
  }
  const decimal = format.formatToParts(1.5).find((part) => part.type === 'decimal');
  return decimal ? decimal.value : '';
}
