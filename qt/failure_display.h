#pragma once

class QString;
class QWidget;

// The last stop of a failure nobody handled: a modal box over `window`,
// titled like it, with a critical icon. The program goes on afterwards.
void showFailure(QWidget *window, const QString &message);
