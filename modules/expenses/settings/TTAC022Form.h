#pragma once
// "公共分摊科目设置": the tree of headings shared costs are apportioned under.
// Names and codes are unique, numbers begin with "CAS", and a subject that
// apportionment lines use is neither deleted nor given children; a move by
// drag and drop goes in one transaction, and a refused one says why.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

namespace orvia::modules::expenses::settings {

class TTAC022Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("CommonApportSubjectNo"); }
    // Refuses a parent that apportionment lines use.
    static void CheckParentUnused(TADOConnection& connection, const QString& parentNo);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;

private:
    QString masterText(const char* field) const;
    void rebuildPaths();
};

class TTAC022Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC022Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    void SetFormState(uint8_t state) override;
    // A double click on a node: its record in the edit dialog; "全部" is not a record and says so.
    void OpenNode(QTreeWidgetItem* item);

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("CommonApportSubjectNo"); }
    QString GetParentFieldName() const override { return QStringLiteral("ParentNo"); }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return QStringLiteral("CommonApportSubjectName"); }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC022")}; }
    QString GetTopCaption() const override { return QStringLiteral("全部"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void BeforePost() override;
    bool FormDeleteBefore() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    // "全部" is no record: with it selected nothing is edited or deleted.
    void guardTopNode();
    bool usedByLines(const QString& subjectNo) const;
};

} // namespace orvia::modules::expenses::settings
