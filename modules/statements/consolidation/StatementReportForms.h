#pragma once
// The statement forms by statement: the balance sheet, the income statement
// and the cash-flow statement, each made from the ledger or consolidated
// from the companies' stored statements.

#include "modules/statements/consolidation/TReportTAC070Form.h"

namespace orvia::modules::statements {

// 资产负债表, from the ledger
class TReportTAC070_1Form : public TReportTAC070Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTAC070_1Form(QWidget* parent = nullptr);
};

// 利润表, from the ledger
class TReportTAC070_2Form : public TReportTAC070Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTAC070_2Form(QWidget* parent = nullptr);
};

// 现金流量表, from the ledger
class TReportTAC070_3Form : public TReportTAC070Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTAC070_3Form(QWidget* parent = nullptr);
};

// the balance sheet consolidated from stored statements
class TReportTAC070_5Form : public TReportTAC070Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTAC070_5Form(QWidget* parent = nullptr);
};

// the income statement consolidated from stored statements
class TReportTAC070_6Form : public TReportTAC070Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTAC070_6Form(QWidget* parent = nullptr);
};

// the cash-flow statement consolidated from stored statements
class TReportTAC070_7Form : public TReportTAC070Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTAC070_7Form(QWidget* parent = nullptr);
};

// "工作底稿": the working paper of a template of any of the three statements
class TReportTAC070_8Form : public TReportTAC070Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTAC070_8Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::statements
