#pragma once
// "报表打印": a table printed without a print template. The rows of a source
// data set are copied into an in-memory one (SN1, ReportItem1, then the
// source's fields), the columns are measured and stretched to the paper, and
// the pages (a head, the column titles, a fixed number of rows, a foot and
// "第p页/共n页") are drawn on a page preview and printed from it. Heirs (the
// voucher summary print) set the data and columns and replace the head, the
// foot and the cell alignment through the hooks. Paper units are hundredths
// of a millimetre.

#include "platform/db/DataSet.h"

#include <QDialog>
#include <QFont>
#include <QPrinter>
#include <vector>

class QComboBox;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPrintPreviewWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace orvia {

class TvqPrintReportDesignForm : public QDialog {
    Q_OBJECT
public:
    explicit TvqPrintReportDesignForm(QWidget* parent = nullptr);
    ~TvqPrintReportDesignForm() override;

    // What is printed: the source's rows, the fields listed (comma text) under the titles listed.
    TDataSet* SourceDataSet = nullptr;
    QString ColumnList, TitleList;
    int LeftMargin = 1500, RightMargin = 1500, TopMargin = 1000, BottomMargin = 1000;
    // The fonts on paper: the grid's (titles and cells) and the foot's (foot lines, page number).
    QFont GridFont, FootFont;

    // Mode 0 copies the rows plainly; then the columns are measured again.
    void SetMode(int mode);
    // The same fill, then the pages are drawn anew.
    void Refresh(int mode);
    void BuildPreview();
    void ComputeLayout();
    void DrawPage(QPainter& canvas, int page);
    // "打印": every page as the job "报表打印"; without a printer a message, the preview stays.
    void Print();
    void PageSetup();
    // "打印设置", "确定", "取消" and the panel's toggle.
    void OpenSettings();
    void ConfirmSettings();
    void CancelSettings();
    void TogglePanel();

    // The hooks of heirs.
    virtual void SetGridColumns(TDataSet& dataSet, const QString& columnList, const QString& titleList);
    // Part 0 before the titles of a page (column 0), part 1 before each data cell.
    virtual void BeforeDrawCell(int part, int column);
    virtual void DrawPageHeader(QPainter& canvas, int page, int& y);
    virtual void DrawPageFooter(QPainter& canvas, int page, int& y);
    virtual void SetHeaderTexts(const QString& title, const QString& company, const QString& month, const QString& description,
                                const QString& foot);
    // 0 left, 1 right, 2 centre, for the cells drawn next.
    void SetCellAlignment(int alignment) { m_cellAlignment = alignment; }

    // The layout's results, which heirs read to place their own texts.
    int PaperWidth = 21000, PaperHeight = 29700;
    int RowHeight = 0, FootLineHeight = 0, TableWidth = 0, RowsPerPage = 20, PageCount = 1;
    std::vector<int> ColumnWidths;
    // The settings the panel gave when last confirmed.
    int MaxRows = 20;
    bool HeadEveryPage = false, FootEveryPage = false, PrintLabels = true;

    TDataSet& Data() { return m_data; }
    QPrintPreviewWidget* Preview() const { return m_preview; }
    QWidget* SettingsPanel() const { return m_panel; }
    bool Editing() const { return m_editing; }

protected:
    // Shows the design page, or hides it (TReportPrintForm).
    void SetDesignPageVisible(bool visible);

private:
    // The settings panel open for editing, or closed.
    void setEditing(bool editing);
    void readSettings();
    void writeSettings();
    void drawLine(QPainter& canvas, int y) const;
    void drawCell(QPainter& canvas, int left, int top, int width, const QString& text, int alignment, bool bold);
    // The shown fields' titles and cell texts, read once for all pages.
    void readRows();

    TDataSet m_data;
    // A printer for each page widget (each keeps the pages its printer recorded).
    QPrinter m_printer, m_thumbPrinter;
    QTabWidget* m_pages = nullptr;
    QWidget* m_designPage = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    QPrintPreviewWidget* m_thumbnails = nullptr;
    QComboBox* m_zoom = nullptr;
    QWidget* m_panel = nullptr;
    QSpinBox* m_maxRows = nullptr;
    QComboBox *m_titleState = nullptr, *m_footState = nullptr, *m_labelMark = nullptr;
    QPushButton *m_printSet = nullptr, *m_sure = nullptr, *m_cancel = nullptr, *m_visible = nullptr;
    QLineEdit *m_title = nullptr, *m_company = nullptr, *m_month = nullptr, *m_description = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QWidget* m_head = nullptr;
    bool m_editing = false;
    int m_mode = 0;
    int m_cellAlignment = 0;
    double m_scale = 2540.0 / 96;
    QStringList m_titles;
    std::vector<QStringList> m_rows;
};

// The same window with the preview only.
class TReportPrintForm : public TvqPrintReportDesignForm {
    Q_OBJECT
public:
    explicit TReportPrintForm(QWidget* parent = nullptr);
    using TvqPrintReportDesignForm::SetDesignPageVisible;
};

} // namespace orvia
