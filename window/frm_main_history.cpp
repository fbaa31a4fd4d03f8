// The calculator state as one value, and the way through the engine's undo
// history: an undo or a redo puts back a whole state, and the controls and
// displays follow it.
#include "frm_main.h"

CalculatorState frm_main::take() const { return engine_.state(); }

void frm_main::put_back(const CalculatorState& state) { engine_.put_back(state); }

void frm_main::undo() { say(engine_.undo()); }

void frm_main::redo() { say(engine_.redo()); }
