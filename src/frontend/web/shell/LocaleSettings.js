// The decimal separator of the browser's language, as Intl.NumberFormat
// writes it ('' when it writes none); the module takes it by the shared rule.
export function decimalSeparator() {
  const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
  const decimal = parts.find((part) => part.type === 'decimal');
  return decimal ? decimal.value : '';
}
