#pragma once

#include <QString>

class QWidget;

enum class MessageIcon { None, Warning, Critical };

// Shows a modal box with one OK button and returns when the user closes it.
// The text's lines are separated by CR LF.
void show_message(QWidget* parent, const QString& title, const QString& text, MessageIcon icon);
