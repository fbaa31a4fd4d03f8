// The decimal separator of the browser's language, as the window takes its
// regional settings': "." in English, "," in German, "." again in Swiss
// German. The table comes from the Unicode CLDR at build time
// (web/build/decimal_separators.mjs), so the page's start loads no locale
// data of the browser's.

/** @type {Record<string, string>} every separator that is not ".", by language and by language-region */
export const decimalSeparators = {/* {{decimalSeparators}} */};

/** @param {string} language a BCP 47 tag, as navigator.language gives it ("de-CH", "sr-Latn-RS") */
export function decimalSeparator(language, table = decimalSeparators) {
  const [first = '', ...rest] = language.split(/[-_]/);
  const base = first.toLowerCase();
  const region = rest.find((part) => /^([A-Za-z]{2}|[0-9]{3})$/.test(part))?.toUpperCase();
  for (const tag of [region && `${base}-${region}`, base]) if (tag && Object.hasOwn(table, tag)) return table[tag];
  return '.';
}
