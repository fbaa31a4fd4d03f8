// The decimal separator of every language and region the Unicode CLDR knows,
// read at build time from Node's full ICU, for the page to look up: asking
// the browser's own number formats would load its locale data during the
// page's start, which costs 50 ms or more before the engine can take input.
// Only what is not "." is kept: a language's own separator, and a region's
// where it differs from its language's ("de" ",", "de-CH" ".", "es-419" ".").
const letters = 'abcdefghijklmnopqrstuvwxyz';
const codes = (length) => {
  let out = [''];
  for (let k = 0; k < length; k++) out = out.flatMap((prefix) => [...letters].map((c) => prefix + c));
  return out;
};

/** @returns {string | undefined} */
function separatorOf(tag) {
  try {
    return new Intl.NumberFormat(tag).formatToParts(1.5).find((part) => part.type === 'decimal')?.value;
  } catch {
    return undefined; // not a tag ICU takes
  }
}

/** @returns {Record<string, string>} by language ("de") or language and region ("de-CH") */
export function decimalSeparatorTable() {
  const languages = Intl.NumberFormat.supportedLocalesOf([...codes(2), ...codes(3)], { localeMatcher: 'lookup' });
  const regionNames = new Intl.DisplayNames('en', { type: 'region', fallback: 'none' });
  // Regions by letters ("CH") and by UN number ("419", Latin America).
  const numbers = Array.from({ length: 1000 }, (_, n) => String(n).padStart(3, '0'));
  const regions = [...codes(2).map((code) => code.toUpperCase()), ...numbers].filter((region) => regionNames.of(region) !== undefined);
  /** @type {Record<string, string>} */
  const table = {};
  for (const language of languages.sort()) {
    const own = separatorOf(language) ?? '.';
    if (own !== '.') table[language] = own;
    for (const region of regions) {
      const separator = separatorOf(`${language}-${region}`);
      if (separator !== undefined && separator !== own) table[`${language}-${region}`] = separator;
    }
  }
  return table;
}
