#pragma once
// The contract statistics reports: the contracts under one major kind with
// their sums and what was paid of them, chosen by company, external unit,
// department, employee, class, project and signing days, grouped at will
// and totalled. The heirs name the report, its kind root and its view.

#include "modules/purchasing/reports/TPurchaseReportForm.h"

#include <functional>

namespace orvia::modules::contracts {

class TTBC046ReportForm : public purchasing::TPurchaseReportForm {
    Q_OBJECT
public:
    TTBC046ReportForm(const char* className, const char* title, QWidget* parent = nullptr);

    TvqLookUpComboBox2* QExteriorUnitNo = nullptr;
    TvqLookUpTreeView *QContractClsNo = nullptr, *QProjNo = nullptr;
    // The days of taking effect and of ending, empty at first.
    TDateEdit *QInureDtFrom = nullptr, *QInureDtTo = nullptr, *QEndDtFrom = nullptr, *QEndDtTo = nullptr;

    QString ConditionText() override;
    // The major kinds and classes under the kind root, for the class tree of the contract reports.
    static QString ClassTreeSql(const QString& kindRoot);
    static const QString ProjectTreeSql;

protected:
    // The number of the top major kind whose contracts and classes the report shows.
    virtual QString GetKindRoot() const { return {}; }
    // The heirs' state choices, added after the base's terms.
    virtual void AddStateTerms(ReportTerms&) {}
    // A state choice of "全部" and the items, the item i standing for values[i] of the state column.
    TRadioGroup* AddStateChoice(const char* name, const char* caption, const QStringList& items, const QStringList& values);
    static void AddStateTerm(ReportTerms& terms, TRadioGroup& choice, const char* field);
    // The columns and state choices a class without the switches `has` denies shows nothing of, hidden while it
    // alone is chosen.
    using Switches = std::function<bool(const char*)>;
    virtual QStringList HiddenColumns(const Switches&) const { return {}; }
    // The view of the heir's contracts.
    void SetView(const char* view) { m_view = QString::fromLatin1(view); }
    // Sum columns of the view, shown after those added before and totalled.
    void AddSums(std::vector<TColumn> columns);
    // A ratio column: `settled` over the contract sum, per contract and, for a group, of the group's sums
    // (shown as a percentage).
    void AddRate(const char* rate, const char16_t* caption, const char* settled);

    void FormCreate() override;
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void GetViewSql(TSelectItems& items, QString& sql) override;
    bool CheckQueryConditions() override;
    void SetupDataSetFields(TDataSet& dataSet) override;
    void SetupFieldEvents(TDataSet& dataSet) override;
    void GetColumnOrder(QString& columns) override;

private:
    // What the one class chosen in the class tree hides; nothing while a kind or several nodes are chosen.
    QStringList hiddenByClass();
    // Shows again every state choice, then hides those the one class chosen rules out.
    void showStateChoices();

    QString m_view = QStringLiteral("VBC046_1");
    std::vector<TColumn> m_moreColumns;
    struct Rate {
        QString rate, settled;
    };
    std::vector<Rate> m_rates;
    QStringList m_sums{QStringLiteral("ContractSum")};
    QStringList m_hidden;
};

// "通用合同统计表", "收款合同统计表", "付款合同统计表": every contract under the fourth kind.
class TTBC046_TYReportForm : public TTBC046ReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_TYReportForm(QWidget* parent = nullptr);

protected:
    TTBC046_TYReportForm(const char* className, const char* title, QWidget* parent);
    QString GetKindRoot() const override { return QStringLiteral("4"); }
};

class TTBC046_SKReportForm : public TTBC046_TYReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_SKReportForm(QWidget* parent = nullptr);
};

class TTBC046_FKReportForm : public TTBC046_TYReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_FKReportForm(QWidget* parent = nullptr);
};

// "支出合同统计表": the expense contracts with what was paid and claimed of them.
class TTBC046_ZCReportForm : public TTBC046ReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_ZCReportForm(QWidget* parent = nullptr);
    TRadioGroup *FKGroup = nullptr, *QFPState = nullptr, *QBXState = nullptr, *QJDState = nullptr;

protected:
    QString GetKindRoot() const override { return QStringLiteral("3"); }
    void AddStateTerms(ReportTerms& terms) override;
    QStringList HiddenColumns(const Switches& has) const override;
};

// "采购合同统计表": the purchase contracts with what was received and paid of them.
class TTBC046_CGReportForm : public TTBC046ReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_CGReportForm(QWidget* parent = nullptr);
    TRadioGroup *QShiftState = nullptr, *FKGroup = nullptr, *QRecinvoice = nullptr;

protected:
    QString GetKindRoot() const override { return QStringLiteral("1"); }
    void AddStateTerms(ReportTerms& terms) override;
    QStringList HiddenColumns(const Switches& has) const override;
};

// "销售合同统计表": the sales contracts with what was sold, received and planned of them.
class TTBC046_XSReportForm : public TTBC046ReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046_XSReportForm(QWidget* parent = nullptr);
    TRadioGroup *QFPState = nullptr, *QXHState = nullptr, *QJDState = nullptr, *SKGroup = nullptr;

protected:
    QString GetKindRoot() const override { return QStringLiteral("2"); }
    void AddStateTerms(ReportTerms& terms) override;
    QStringList HiddenColumns(const Switches& has) const override;
};

} // namespace orvia::modules::contracts
