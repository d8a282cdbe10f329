#pragma once
// The bank link's two dialogs: "设置工行互联系统" keeps the host and port of
// the bank-communication service; "从工行互联系统导入" lists the company's
// accounts at the bank of the link to tick, a date range, and imports the ticked accounts'
// transactions into the bank records.

#include "framework/forms/TvqDialog.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvia::modules::bank {

class TTCB013ImportSetForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCB013ImportSetForm(QWidget* parent = nullptr);
    QLineEdit* Host = nullptr;
    QLineEdit* Port = nullptr;
    QPushButton* btnOK = nullptr;
    // True when both were stored; else the dialog stays open with the refusal shown.
    bool Save();

protected:
    void FormShow() override;
};

class TTCB013ImportBankForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCB013ImportBankForm(QWidget* parent = nullptr);
    QListWidget* gridResult = nullptr; // the accounts, ticked to import
    QCheckBox* IfCheckAll = nullptr;
    QDateEdit* StartDt = nullptr;
    QDateEdit* EndDt = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnSet = nullptr;
    // Runs the settings dialog (a seam for tests; by default modal).
    std::function<void(TTCB013ImportSetForm&)> RunSettings;
    void Import();
    // Ticks every account (only the first 200 when more are listed and the
    // user agrees, none when he does not), or unticks them all once ticked.
    void ToggleCheckAll();

protected:
    void FormShow() override;

private:
    bool m_allTicked = false;
};

} // namespace orvia::modules::bank
