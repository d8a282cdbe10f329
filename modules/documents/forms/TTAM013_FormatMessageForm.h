#pragma once
// "文档信息浏览窗": the documents of an information format as a list, one
// column for each field of the format, their values put in place in one
// ordered pass over the stored values.

#include "framework/forms/TvqRootForm.h"

#include <functional>

class QAction;
class QLabel;
class QTabWidget;
class QTableWidget;

namespace orvia::modules::documents {

class TDocDynamicDefinedControl;
class TDocQueryDialog;

class TTAM013_FormatMessageForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TTAM013_FormatMessageForm(TADOConnection& connection, QWidget* parent = nullptr);

    // The format and the documents to list, in their order (the viewer's list).
    void LoadFormatValues(const QString& formatNo, const QStringList& docIds);
    bool Locate(const QString& docId);
    // The shown text of a document's field ("" when none), by FieldNo or fixed column name.
    QString Value(const QString& docId, const QString& column) const;

    // "查询": the listed documents narrowed to those whose values meet the
    // conditions typed on the format's fields; "刷新" lists them all again;
    // "导出" writes the list as a workbook; "退出" closes.
    QAction* Action(const QString& name) const;
    std::function<bool(TDocQueryDialog&)> RunQuery;
    std::function<QString()> AskExportFile;
    QStringList ListedDocIds() const { return m_docIds; }

    // The current row's document laid out as its kind's form, read-only.
    void ShowSingleDocument(const QString& docId);
    TDocDynamicDefinedControl* SingleDocument() const { return m_single; }

    QLabel* LabelFormat = nullptr;
    QTabWidget* Pages = nullptr; // "文档信息列表", "文档信息内容"
    QTableWidget* GridFormat = nullptr;

private:
    TADOConnection& m_connection;
    QStringList m_columns; // fixed column names, then the FieldNos
    void query();
    void exportList();
    QStringList m_docIds;
    QStringList m_allDocIds; // as handed over, before any query
    QString m_formatNo;
    TDocDynamicDefinedControl* m_single = nullptr;
};

} // namespace orvia::modules::documents
