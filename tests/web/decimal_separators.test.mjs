// The page's decimal separator for a browser language: the table the build
// makes and the page's lookup in it give what the full ICU's number formats
// give for the same tag, with or without a region, a UN region number or a
// script, whatever the tag's case.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { decimalSeparatorTable } from '../../web/build/decimal_separators.mjs';
import { decimalSeparator } from '../../web/site/app/locale.js';

const table = decimalSeparatorTable();
const formatted = (tag) => new Intl.NumberFormat(tag).formatToParts(1.5).find((part) => part.type === 'decimal')?.value;

test('languages, their regions and region numbers, and tags with a script', () => {
  const tags = [
    'en', 'en-US', 'en-GB', 'en-ZA', 'en-DE', 'en-IN', 'de', 'de-DE', 'de-AT', 'de-CH', 'de-LI', 'fr', 'fr-CA', 'fr-CH',
    'it-CH', 'es', 'es-ES', 'es-MX', 'es-419', 'es-US', 'pt-BR', 'pt-PT', 'nl-BE', 'ru', 'uk', 'pl', 'sv', 'fi', 'tr',
    'ja', 'ko', 'zh', 'zh-CN', 'zh-Hant-TW', 'sr-Latn-RS', 'sr-Cyrl', 'ar', 'ar-EG', 'ar-SA', 'ar-MA', 'fa-IR', 'hi-IN',
    'ms-BN', 'uz-Arab-AF', 'ast', 'ckb-IQ', 'fil', 'en-150',
  ];
  for (const tag of tags) assert.equal(decimalSeparator(tag, table), formatted(tag), tag);
});

test('every language with every region the table was made from', () => {
  const languages = Object.keys(table).filter((tag) => !tag.includes('-'));
  const regions = [...new Set(Object.keys(table).map((tag) => tag.split('-')[1]).filter(Boolean))];
  for (const language of [...languages, 'en', 'es', 'ar', 'pt'])
    for (const region of regions) assert.equal(decimalSeparator(`${language}-${region}`, table), formatted(`${language}-${region}`), `${language}-${region}`);
});

test('a tag in any case, or with an underscore, is the same language', () => {
  assert.equal(decimalSeparator('DE-ch', table), '.');
  assert.equal(decimalSeparator('de_DE', table), ',');
  assert.equal(decimalSeparator('es-419', table), '.');
  assert.equal(decimalSeparator('es', table), ',');
});

test('a language the table does not know, or no language, writes a point', () => {
  for (const tag of ['', 'xx', 'qaa-QM', '*']) assert.equal(decimalSeparator(tag, table), '.', JSON.stringify(tag));
});
