// Numbers, letters and lists of numbers: all a view holds, so no escaping is
// needed.
#include "page/view_json.h"

#include "page/json_array.h"
#include "shared/decimal.h"
#include "shared/letters.h"

namespace atb {

namespace {

// Writes a LinePlace as {"line":number,"index":index}. Both the gosub list and the history list
// use it, so their entries have the same shape.
void appendPlace(std::string& s, const LinePlace& line)
{
    s += "{\"line\":";
    appendDecimal(s, line.number);
    s += ",\"index\":";
    appendDecimal(s, line.index);
    s += '}';
}

} // namespace

std::string viewJson(const DebugView& v, StatementColumns columns)
{
    // Keys are written in a fixed order, one after another. Every value is a number, a letter or a
    // list of numbers, so nothing is escaped.
    std::string s = "{\"line\":";
    appendDecimal(s, v.line.number);
    s += ",\"index\":";
    appendDecimal(s, v.line.index);
    s += ",\"position\":";
    appendDecimal(s, v.position);
    s += ",\"column\":";
    appendDecimal(s, columns.column);
    s += ",\"endColumn\":";
    appendDecimal(s, columns.endColumn);
    s += ",\"variables\":{";
    // Slots count from 1, and slot s is element s-1. The variables object always has VariableCount
    // keys, one per letter, whether or not the variable changed.
    for (int32_t slot = 1; slot <= VariableCount; ++slot) {
        if (slot > 1) s += ',';
        s += '"';
        s += variableLetter(slot);
        s += "\":";
        appendDecimal(s, v.variables[static_cast<size_t>(slot - 1)]);
    }
    s += "},\"changed\":[";
    // Only letters whose changed flag is set are listed, and first puts commas between them. When
    // no flag is set the result is [].
    bool first = true;
    for (int32_t slot = 1; slot <= VariableCount; ++slot) {
        if (!v.changed[static_cast<size_t>(slot - 1)]) continue;
        if (!first) s += ',';
        first = false;
        s += '"';
        s += variableLetter(slot);
        s += '"';
    }
    s += "],\"stack\":";
    appendJsonArray(s, v.stack, [&](int32_t n) { appendDecimal(s, n); });
    s += ",\"gosub\":";
    appendJsonArray(s, v.calls, [&](const LinePlace& p) { appendPlace(s, p); });
    s += ",\"loops\":";
    // Each loop gives its variable as a quoted string, then the number and index of its line, as
    // appendPlace writes them.
    appendJsonArray(s, v.loops, [&](const DebugView::Loop& l) {
        s += "{\"variable\":\"";
        s += l.variable;
        s += "\",\"line\":";
        appendDecimal(s, l.line.number);
        s += ",\"index\":";
        appendDecimal(s, l.line.index);
        s += '}';
    });
    s += ",\"time\":";
    appendDecimal(s, v.timeMs);
    // from is the first @ cell shown, and values holds the cells in order from there.
    s += ",\"cells\":{\"from\":";
    appendDecimal(s, v.cellsFrom);
    s += ",\"values\":";
    appendJsonArray(s, v.cells, [&](int32_t n) { appendDecimal(s, n); });
    s += "},\"history\":";
    appendJsonArray(s, v.history, [&](const LinePlace& p) { appendPlace(s, p); });
    s += '}';
    return s;
}

} // namespace atb
