/*
 * Shows a message box and blocks in a nested event loop until it closes.
 */
#include "message_box.h"

#include <QMessageBox>

void show_message(QWidget* parent, const QString& title, const QString& text, MessageIcon icon)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QMessageBox::Icon shown = icon == MessageIcon::Critical  ? QMessageBox::Critical
                                    : icon == MessageIcon::Warning ? QMessageBox::Warning
                                                                   : QMessageBox::NoIcon;
    QMessageBox box(shown, title, lines, QMessageBox::Ok, parent);
    // Left to guess the format, Qt would render text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
