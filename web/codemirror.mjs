// The parts of CodeMirror the page uses: web/assemble.mjs bundles this into the site's codemirror.js.
export {
  EditorSelection, EditorState, RangeSet, RangeSetBuilder, StateEffect, StateField,
} from '@codemirror/state';
export {
  Decoration, EditorView, GutterMarker, ViewPlugin, WidgetType, drawSelection, gutter,
  highlightActiveLine, highlightActiveLineGutter, highlightSpecialChars, keymap, lineNumbers, placeholder,
} from '@codemirror/view';
export { defaultKeymap, history, historyKeymap, invertedEffects } from '@codemirror/commands';
export { highlightSelectionMatches, search, searchKeymap } from '@codemirror/search';
