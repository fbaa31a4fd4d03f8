// The types of floor.js, which the page's build generates from what the page
// shares with the window (web/build/floor_module.mjs); the values are there.
export interface MenuEntry {
  command: string;
  text: string;
  keys: string[];
}
export const sharedMenuEntries: readonly (MenuEntry | null)[];
export const hold: { readonly firstRepeatMs: number; readonly repeatMs: number };
export const skillNames: readonly string[];
export const attributeNames: readonly string[];
export const planFile: { readonly type: string; readonly savedName: string };
export const loadFailure: {
  readonly title: string;
  readonly lead: string;
  readonly reasons: Readonly<Record<'engineMissing' | 'scriptMissing' | 'damaged' | 'network' | 'unsupported' | 'disk', string>>;
};
