// The parts of CodeMirror the page uses: web/assemble.mjs bundles this into the site's codemirror.js.
export {
  EditorSelection, EditorState, Facet, RangeSet, RangeSetBuilder, StateEffect, StateField,
} from '@codemirror/state';
export {
  Decoration, EditorView, GutterMarker, ViewPlugin, WidgetType, closeHoverTooltips, drawSelection, gutter,
  highlightActiveLine, highlightActiveLineGutter, highlightSpecialChars, hoverTooltip, keymap, lineNumbers,
  placeholder, showTooltip,
} from '@codemirror/view';
export { autocompletion } from '@codemirror/autocomplete';
export { defaultKeymap, history, historyKeymap, invertedEffects } from '@codemirror/commands';
export { highlightSelectionMatches, search, searchKeymap } from '@codemirror/search';
export { forEachDiagnostic, forceLinting, lintGutter, linter } from '@codemirror/lint';
