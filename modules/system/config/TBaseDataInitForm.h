#pragma once
// "基础数据同步": basic-data tables filled from another account set of the same
// server. The copy is the server's (the super user's alone): it reads the
// source itself, copies in dependency order in one transaction and reports a
// clash by its code, leaving this account set as it was.

#include "framework/forms/TvqDialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvia::modules::system {

class TBaseDataInitForm : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBaseDataInitForm(QWidget* parent = nullptr);

    // Ticks the table of that code.
    void Choose(const QString& code, bool on = true);
    // "同    步": after the question, the copy; true when it was made.
    bool Synchronize();

    QLineEdit* edtSourceSuite = nullptr;
    QListWidget* lstTables = nullptr;
    QPushButton* btnSync = nullptr;
};

} // namespace orvia::modules::system
