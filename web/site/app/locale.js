// The decimal separator of the browser's language, as the window takes its
// regional settings': "." in English, "," in German.
export function decimalSeparator(language) {
  try {
    const parts = new Intl.NumberFormat(language).formatToParts(1.5);
    return parts.find((part) => part.type === 'decimal')?.value ?? '.';
  } catch {
    return '.';
  }
}
