// The results in words, for screen readers' where-am-I and the sliders'
// descriptions (see accessibility.h).
#include "frm_main.h"

QString frm_main::results_in_words() const { return QString::fromStdString(engine_.results_in_words()); }
