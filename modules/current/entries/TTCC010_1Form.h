#pragma once
// "往来录入": current-account entries entered by hand, a receivable or payable
// of a company against a settlement party with its type, direction and
// amount. A new entry takes its key from the entries' counter, is payable and
// has all of its amount open; its duty department and employee are its own.
// Once it is verified, paid or adjusted only its contract and remark change,
// which the server holds as well. After a save the next new entry starts
// with the last one's company, party, department, employee, type and
// direction.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia {
class TDBRadioGroup;
}

namespace orvia::modules::current {

class TTCC010_1Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC010_1Form(QWidget* parent = nullptr);
    // The entries of every type, or of one ("1" receivables, "2" payables).
    static TBillFormDescriptor Describe(const QString& type = {});

    // The direction of the entry: 1 debit, -1 credit.
    TDBRadioGroup* Orientation = nullptr;

protected:
    // One side's entries: the list, the type of a new entry and the rights
    // are that side's own; the type and class boxes are not offered.
    struct Side {
        QString type, object, caption, directionCaption;
        QStringList directions; // for 1, then for -1
    };
    TTCC010_1Form(const Side& side, QWidget* parent);

    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetViewName() override { return QStringLiteral("VCC010_1"); }
    QString RightsKind() const override;
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void BeforePost() override;
    void AfterPost() override;

private:
    void build();
    Side m_side;
    // What the last new entry was, for the next one.
    std::vector<std::pair<QString, Variant>> m_kept, m_pending;
};

// "付款录入": the payables and payments entered by hand (type 2), with rights of their own.
class TTCC010_6Form : public TTCC010_1Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC010_6Form(QWidget* parent = nullptr);
};

// "收款录入": the receivables and receipts entered by hand (type 1), with rights of their own.
class TTCC010_7Form : public TTCC010_1Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC010_7Form(QWidget* parent = nullptr);
};

} // namespace orvia::modules::current
