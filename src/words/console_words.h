// The console, keyboard and timing words.
#pragma once

#include "words/word_state.h"

namespace atb {

constexpr int32_t LastCharCode = 254;     // PUTC's largest argument
constexpr int32_t MaxCursorHeight = 10;   // CURH's, in tenths of a cell

int32_t wordCls(WordState& w);
int32_t wordLoc(WordState& w, int32_t n);
int32_t wordCol(WordState& w, int32_t n);
int32_t wordPutc(WordState& w, int32_t n);
int32_t wordTab(WordState& w, int32_t n);
int32_t wordCurh(WordState& w, int32_t n);
int32_t wordBeep(WordState& w);
int32_t wordWait(WordState& w, int32_t n);
int32_t wordVkey(WordState& w, int32_t n);
int32_t wordTime(WordState& w);

} // namespace atb
