#pragma once
// "文档信息浏览窗": the documents of an information format as a list, one
// column for each field of the format, their values put in place in one
// ordered pass over the stored values.

#include "framework/forms/TvqRootForm.h"

#include <QSet>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QTableWidget;

namespace orvia {
class TClientDataSet;
class TvqDialog;
namespace print {
class TDocDefinedFormTemplate;
}
} // namespace orvia

namespace orvia::modules::documents {

class TDocDynamicDefinedControl;
class TDocQueryDialog;

class TTAM013_FormatMessageForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TTAM013_FormatMessageForm(TADOConnection& connection, QWidget* parent = nullptr);
    ~TTAM013_FormatMessageForm() override;

    // The format and the documents to list, in their order (the viewer's list).
    void LoadFormatValues(const QString& formatNo, const QStringList& docIds);
    bool Locate(const QString& docId);
    // The shown text of a document's field ("" when none), by FieldNo or fixed column name.
    QString Value(const QString& docId, const QString& column) const;

    // "查询": the listed documents narrowed to those whose values meet the
    // conditions typed on the format's fields; "刷新" lists them all again;
    // "打印", "打印预览" and "打印设计" print the marked rows (all of them when
    // none is marked) under the templates of "TAM015_" + the format;
    // "列表字段" shows or hides the list's columns (what is printed follows);
    // "导出" writes the list as a workbook; "退出" closes.
    QAction* Action(const QString& name) const;
    std::function<bool(TDocQueryDialog&)> RunQuery;
    std::function<QString()> AskExportFile;
    // The columns' dialog, its captions ticked for the shown ones (a test may answer it).
    std::function<int(TvqDialog& dialog, QListWidget& columns)> RunColumnChooser;
    QStringList ListedDocIds() const { return m_docIds; }
    // The rows printed: the shown columns of the marked rows, or of every row
    // when none is marked. Built before each print, preview and design.
    TClientDataSet& BuildPrintDataSet();
    // Whether the row is marked (its row number ticked).
    void SetMarked(int row, bool marked);

    // The current row's document laid out as its kind's form, read-only.
    void ShowSingleDocument(const QString& docId);
    TDocDynamicDefinedControl* SingleDocument() const { return m_single; }

    QLabel* LabelFormat = nullptr;
    QTabWidget* Pages = nullptr; // "文档信息列表", "文档信息内容"
    QTableWidget* GridFormat = nullptr;
    // Marks or unmarks every row ("全选", "全不选" while ticked).
    QCheckBox* CheckBoxField = nullptr;

private:
    TADOConnection& m_connection;
    QStringList m_columns; // fixed column names, then the FieldNos
    void query();
    void exportList();
    print::TDocDefinedFormTemplate& printTemplate();
    QString printStyle() const { return QStringLiteral("TAM015_") + m_formatNo; }
    void buildDefaultTemplate(print::TDocDefinedFormTemplate& t);
    // The template chosen in the print dialog (or designed when there is none); false: nothing to print.
    bool choosePrintTemplate();
    void printList(bool preview);
    void designPrint();
    void chooseColumns();
    QSet<QString> m_hiddenColumns; // by column name, kept through loads
    std::unique_ptr<TClientDataSet> m_printRows;
    std::unique_ptr<print::TDocDefinedFormTemplate> m_template;
    QStringList m_docIds;
    QStringList m_allDocIds; // as handed over, before any query
    QString m_formatNo;
    TDocDynamicDefinedControl* m_single = nullptr;
};

} // namespace orvia::modules::documents
