#pragma once

#include <QString>
#include <QStringList>

// The command line and the console as the system hands them over.

// The whole command line, the program's own name first. On Windows it is read
// in UTF-16 from the system, so a plan file's name in any script arrives whole
// whatever the code page; elsewhere argv is in the locale's encoding.
QStringList program_arguments(int argc, char* argv[]);

// Writes to standard output and standard error. A Windows program with a
// window has no console of its own: when its output goes nowhere, the text
// goes to the console it was started from, if any, in UTF-16 so every name
// reads right, and the program lets go of that console again at once (a
// console it stayed attached to would end the program when closed).
void print_to_the_user(const QString& standard_output, const QString& standard_error);
