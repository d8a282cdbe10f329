#pragma once
// The two pickers that make and remove categories (a brand joined to a
// last-level class). For one class, the brands without a category in it:
// each brand moved right gets one. For one brand, the last-level classes,
// those with a category of the brand on the right: classes moved right get
// one, classes moved left lose theirs with every link to it, after the
// relation window; the removals and the new categories are one transaction.

#include "framework/data/datamodules/SqlStatement.h"
#include "framework/forms/relation/TSimpleRelatFrom.h"

#include <functional>

class QLineEdit;

namespace orvia::modules::products {

class TTAF068RelaQueryFrm;

// What both pickers share: the fixed item they are made for, the name edit
// narrowing the candidates and the failure box of a save.
class TCategoryPickerForm : public TSimpleRelatFrom {
    Q_OBJECT
public:
    TCategoryPickerForm(QWidget* owner, QString name, QString code, QString number, const char* editName, const char* editCaption);
    QLineEdit* NameEdit = nullptr;
    void ActCancelExecute() override;

protected:
    // The candidates' fields the typed text is looked for in.
    virtual QStringList FilterFields() const = 0;
    // In one transaction: the removals confirmed, then a category for each pair (brand, class), as moved.
    void saveCategories(const std::vector<std::pair<QString, QString>>& added, const std::vector<SqlStatement>& removals);
    bool showFailure(const std::exception& error);
    const QString m_name, m_code, m_number;
};

// "商品类别品类设置": for one class.
class TTAF067RelateExForm : public TCategoryPickerForm {
    Q_OBJECT
public:
    TTAF067RelateExForm(QWidget* owner, const QString& clsName, const QString& clsCode, const QString& clsNo);
    void ActOkExecute() override;
    void ActCancelExecute() override;

protected:
    QString GetSourceSQL() override { return QStringLiteral("SELECT PrdBrdNo,PrdBrdCode,PrdBrdNm,StopUseState FROM TAF064 "); }
    QString GetSelectedWhere() override { return QStringLiteral(" 1=2 "); }
    QString GetCandidateWhere() override;
    QString GetOrderBy() override { return QStringLiteral("PrdBrdNm"); }
    QString GetVisibleFields() override { return QStringLiteral("PrdBrdCode,PrdBrdNm"); }
    QString GetTranslationText() override { return QStringLiteral("VAF064"); }
    QString GetKeyFieldName() override { return QStringLiteral("PrdBrdNo"); }
    QStringList FilterFields() const override { return {QStringLiteral("PrdBrdCode"), QStringLiteral("PrdBrdNm")}; }
    bool SaveRelation() override;
};

// "商品品牌品类设置": for one brand.
class TTAF067PrdExForm : public TCategoryPickerForm {
    Q_OBJECT
public:
    TTAF067PrdExForm(QWidget* owner, const QString& brdName, const QString& brdCode, const QString& brdNo);
    void ActOkExecute() override;
    // Answers the relation window (tests); empty: shown modally.
    std::function<int(TTAF068RelaQueryFrm&)> RunRelationWindow;

protected:
    QString GetSourceSQL() override;
    QString GetSelectedWhere() override;
    QString GetCandidateWhere() override;
    QString GetVisibleFields() override { return QStringLiteral("ClsCd,ClsName"); }
    QString GetTranslationText() override { return QStringLiteral("VAF067"); }
    QString GetKeyFieldName() override { return QStringLiteral("ClsNo"); }
    QStringList FilterFields() const override { return {QStringLiteral("ClsCd"), QStringLiteral("ClsName")}; }
    bool SaveRelation() override;
};

} // namespace orvia::modules::products
