#pragma once
// The grades of an opportunity: "项目进度编码设置", "销售进度编码设置" and
// "成交把握度编码设置" (the last with its percentage). A new grade is in use
// and gets its code from the counter when saved; its name and level are
// required, and no two grades of a table share a level: the unique index
// decides, also between two clients, and its refusal is told in words.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::projects {

class TProgressCodeForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
protected:
    struct Settings {
        const char *table, *code, *name, *caption, *codeCaption, *nameCaption, *required;
        bool percentage = false;
    };
    TProgressCodeForm(const Settings& settings, QWidget* parent);
    static TBillFormDescriptor describe(const Settings& settings);
    QString GetKeyFieldName() const override { return Descriptor().BillNoField; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void ShowOperateError(const std::exception& e) override;

private:
    Settings m_settings;
};

class TTAF034Form : public TProgressCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF034Form(QWidget* parent = nullptr);
};

class TTAF035Form : public TProgressCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF035Form(QWidget* parent = nullptr);
};

class TTAF036Form : public TProgressCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF036Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::projects
