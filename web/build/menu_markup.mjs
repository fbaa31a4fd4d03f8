// The context menu's markup from its entries (web/site/app/menu_entries.js).
const ariaKeys = (keys) => keys.map((k) => k.replace('Ctrl', 'Control')).join(' ');

export function menuHtml(entries) {
  return entries
    .map((entry) =>
      entry
        ? `<div role="menuitem" tabindex="-1" data-command="${entry.command}" aria-keyshortcuts="${ariaKeys(entry.keys)}">` +
          `<span>${entry.text}</span><span class="keys" aria-hidden="true">${entry.keys[0]}</span></div>`
        : '<div role="separator"></div>',
    )
    .join('\n');
}
