#pragma once
// The class trees (company, department and employee classes, duty classes):
// a number drawn on append, a required name and short name, the paths of the
// class and its subtree rebuilt in its save, and a class that is used in
// class links deleted together with its links in one transaction, after the
// operator agreed. One form serves them all; a member is a row of the table
// below and a heir that names it.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

class QLineEdit;

namespace orvia::modules::organisation {

struct TClassTree {
    const char* code;        // module code = table = numbering key
    const char* caption;
    const char* view;        // the list
    const char* noField;
    const char* nameField;
    const char* shortField;
    const char* parentField;
    const char* useField;
    const char* unique;      // fields no other class may share; "" none
    const char* linkTable;   // the class links; "" none
    const char* linkField;
    const char* word;        // "公司分类" ...: the captions are word + 编码/名称/简称
    const char* shortWord;   // 简称 or 助记码
    uint8_t numbering;       // 2 the number as text, 1 as a number
};

const std::vector<TClassTree>& ClassTrees();
const TClassTree* FindClassTree(QStringView code);

class TClassTreeForm : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    TClassTreeForm(const TClassTree& tree, QWidget* parent);
    static TBillFormDescriptor Describe(const TClassTree& tree);
    const TClassTree& Tree() const { return m_tree; }

    QLineEdit *QNo = nullptr, *QName = nullptr, *QShort = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QString::fromLatin1(m_tree.view); }
    QString GetParentFieldName() const override { return QString::fromLatin1(m_tree.parentField); }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return QString::fromLatin1(m_tree.nameField); }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QStringList GetRefreshCodes() const override { return {QString::fromLatin1(m_tree.code)}; }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    const TClassTree& m_tree;
};

} // namespace orvia::modules::organisation
