#pragma once
// Three small flat code tables of the external-unit area: area levels
// ("区域级别编码设置"), business work kinds ("业务工作种类编码设置") and the
// employees' external persons ("往来人员分配表"). Each lists every row at
// once and refuses a record missing a required field.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::customers {

class TFlatCodeForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
protected:
    struct Settings {
        QString caption, required;
        bool numbered = false;      // the key is a whole number of the counter
        bool newInUse = false;      // a new row is in use
        QStringList hiddenActions;
    };
    TFlatCodeForm(const TBillFormDescriptor& descriptor, Settings settings, QWidget* parent);
    QString GetKeyFieldName() const override { return Descriptor().BillNoField; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;

private:
    Settings m_settings;
};

class TTAD005Form : public TFlatCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD005Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
};

class TTAD026Form : public TFlatCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD026Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
};

class TTAD012Form : public TFlatCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD012Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetViewName() override { return QStringLiteral("VAD012"); }
    void DataSetOpened(TDataSet& dataSet) override;
};

} // namespace orvia::modules::customers
