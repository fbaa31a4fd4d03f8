#pragma once

#include "calculator_state.h"

#include <QString>
#include <optional>

// The plan file named on the command line, read before the window opens.
struct start_plan {
    std::optional<CalculatorState> state;  // nothing: the window opens at the reset state
    QString message;                       // when refused: "<file>: <reason>", for the window to show
    QString standard_error;                // when refused: "vkcalc: <file>: <reason>" and a line end
};

start_plan read_start_plan(const QString& path);
