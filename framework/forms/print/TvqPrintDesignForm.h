#pragma once
// The print design window ("打印预览/设计") of a bill kind's templates: the
// design panel in a scroll box, the template box "当前模板:" with the kind's
// TAF200 templates, new (the caller's default template), load, save, save
// as, delete, import and export, the page (orientation, size, paper type,
// page setup), the embedded preview and its window, print, undo and redo,
// and on the left the tool panel of the selected element's properties with
// the element commands, the columns of data tables, the detail tabs and the
// alignment of several elements.
// The caller attaches its template, loads a stored one or builds its
// default, opens the data and shows the window; the template outlives it.

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPoint>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabBar;
class QTimer;
class QToolButton;
class QWidget;

namespace orvia::print {
class TBillPrintTemplate;
class TCellElement;
class TDataTableElement;
class TElement;
} // namespace orvia::print

namespace orvia {

class TDelRowSpan;
class TDesignPanel;
class TSetParameterDialog;
class TvqTemplateSaveDlg;

class TvqPrintDesignForm : public QDialog {
    Q_OBJECT
public:
    explicit TvqPrintDesignForm(QWidget* parent = nullptr);
    ~TvqPrintDesignForm() override;

    void SetTemplate(print::TBillPrintTemplate* printTemplate);
    print::TBillPrintTemplate* Template() const { return m_template; }
    TDesignPanel* Panel() const { return m_panel; }
    // Undoable changes, and those the history does not keep (areas, row spacing,
    // transparency, stacking order): closing asks about either.
    bool HasUnsavedChanges() const;
    QComboBox* TemplateBox() const { return m_box; }
    QCheckBox* EffectiveBox() const { return m_effective; }
    QLabel* StatusLabel() const { return m_status; }
    TvqTemplateSaveDlg* SaveDialog() const { return m_saveDlg; }
    const QVariant& CurrentTemplateName() const { return m_currentName; }

    // Rebuilds the caller's default template ("新建").
    std::function<void(print::TBillPrintTemplate&)> DefaultTemplateBuilder;
    // Opens the template's data again (after a load, a switch, new, undo).
    std::function<void(print::TBillPrintTemplate&)> DataOpener;
    // Prints the template under the caller's permit rule ("打印").
    std::function<void(print::TBillPrintTemplate&)> PrintHandler;

    // The first name of the bill style's templates, or a null variant.
    QVariant GetFirstTemplateName() const;
    // The name the bill forms and the document forms ask by; the same answer.
    QVariant AskTemplateName() const { return GetFirstTemplateName(); }
    // False only for a null name (the caller then builds its default one).
    bool LoadTemplate(const QVariant& name);
    void NewTemplate();
    // "加载模版": a name picked in the load dialog; its "新增" makes a new template.
    void LoadWithDialog();
    // Save: a template without a name goes through save as. True when written.
    bool Save();
    bool SaveAs();
    void DeleteTemplate();
    void SwitchTemplate(const QString& name);
    void FillTemplateNames();
    // "刷新数据": the template's data opened again, the selection cleared.
    void ReopenData();

    // ---- the page and the preview
    // The preview draws every page of the template on its paper; the size
    // boxes show the paper in millimetres.
    void RefreshPreview();
    // The size boxes become the paper; the panel is sized to it and centred.
    void PageSetExit();
    // 0 portrait, 1 landscape: the size boxes swap.
    void SetOrientation(int orientation);
    // Picks the paper of that entry of the paper-type box.
    void ChoosePaperType(int index);
    // "页面设置": the page setup dialog; OK takes its orientation and paper.
    void PageSetup();
    // "预览": the preview panel in a window of its own, shown modally.
    void ShowPreviewWindow();
    // The zoom entry ("100=100%", "-1=适合页宽" ...) applied to the preview.
    void ApplyZoom(int index);
    QSpinBox* PageWidthBox() const { return m_pageWidth; }
    QSpinBox* PageHeightBox() const { return m_pageHeight; }
    QComboBox* PaperTypeBox() const { return m_paperTypes; }
    QRadioButton* OrientationButton(int orientation) const { return orientation ? m_landscape : m_portrait; }
    QCheckBox* MorePrintBox() const { return m_morePrint; }
    QCheckBox* PrintLabelBox() const { return m_printLabel; }
    QPrintPreviewWidget* Preview() const { return m_preview; }
    QComboBox* ZoomBox() const { return m_zoomBox; }
    QDialog* PreviewWindow() const { return m_previewWindow; }
    const QStringList& PaperCodes() const { return m_paperCodes; }
    QPrinter* Printer() const { return m_printer.get(); }

    // ---- the tool panel of the selected element
    // Shows the element's properties (none: the first listed element, or the
    // groups disabled).
    void ShowElementProperties(print::TElement* element);
    // Applies the control with the tag to the listed elements (or the current
    // one): 0 what every change applies (printing, background colour, the
    // calculation, the table's lines, head and rows), 1-4 bottom/top/left/
    // right border, 5 line width, 6 line colour, 7 font name, 8 the font
    // dialog's font, 9 font size, 10 font colour, 11 number format, 12
    // alignment. A table head cell spreads it over its head row. Recorded.
    void ApplyProperty(int tag);
    // The colour panels (tag 0 background, 6 line, 10 text): the colour
    // dialog preset with the panel's colour; cancelled, nothing changes.
    void ChooseColor(int tag);
    // "设置文字属性": the font dialog; OK applies tag 8.
    void ChooseFont();
    // "透明": no background (a data table in all its cells).
    void MakeTransparent();
    // "置前", "置后": to the end or start of its list (not a head cell).
    void BringToFront();
    void SendToBack();
    // "文本": a text cell, inside the area that holds the current element.
    void AddText();
    // "图片": a picture from a file the user picks.
    void AddPicture();
    // "区域": an area on the top level, without history.
    void AddArea();
    // "斜线", "矩型", "圆".
    void AddShape(const QString& className);
    // "主表字段": label and value cells for the master fields the user picks.
    void AddMasterFields();
    // "添加合计": sums of the detail table's numeric fields the user picks,
    // printed at each of its page ends.
    void AddTotals();
    // "页码": a page-number cell.
    void AddPageNumber();
    // The master-field menu ("主表字段" menu): a label and a value cell for the entry's field.
    void FillFieldMenu();
    QMenu* FieldMenu() const { return m_fieldMenu; }
    // "列表字段": the current data table's columns shown and their order.
    void ChooseListFields();
    // The column menu of the current data table: a check entry per field.
    void FillColumnMenu();
    QMenu* ColumnMenu() const { return m_columnMenu; }
    // Shows or hides the field's column of the current data table; the last
    // shown column stays. False when refused.
    bool SetColumnShown(const QString& field, bool shown);
    // The detail tabs: one per data table of the detail area.
    void FillDetailTabs();
    void ChooseDetailTab(int index);
    QTabBar* DetailTabs() const { return m_detailTabs; }
    // Alignment tag 1-11 over the listed elements (two or more).
    void AlignListed(int tag);
    // The right-button menu of the panel at the stored point: none, the
    // element menu ("换页行数" or "数字格式") or the list menu.
    QMenu* PopupMenu();
    QMenu* ElementMenu() const { return m_elementMenu; }
    QMenu* ListMenu() const { return m_listMenu; }
    // "数字格式", "换页行数" of the element menu: the parameter dialog.
    void AskNumberFormat();
    void AskMaxRows();
    // "调整行间距": the row-spacing window.
    void ShowRowSpacing();
    TDelRowSpan* RowSpacer();
    // Pinned: the tool panel beside the design area; unpinned it floats and
    // shows while the pointer is at the window's left edge.
    void SetToolsPinned(bool pinned);
    bool ToolsPinned() const { return m_pinned; }
    // The floating tool panel shown or hidden for the pointer at that window point.
    void TrackPointer(const QPoint& windowPoint);

    QCheckBox* PrintBox() const { return m_printBox; }
    QComboBox* FontBox() const { return m_fontName; }
    QComboBox* FontSizeBox() const { return m_fontSize; }
    QComboBox* FormatBox() const { return m_format; }
    QComboBox* AlignBox() const { return m_align; }
    QComboBox* LineWidthBox() const { return m_lineWidth; }
    QComboBox* CaleTypeBox() const { return m_caleType; }
    QSpinBox* MaxRowsBox() const { return m_maxRows; }
    QToolButton* BorderButton(int tag) const { return m_borders[tag - 1]; }
    // 0 head, 1 horizontal lines, 2 vertical lines of a data table.
    QToolButton* TableButton(int which) const { return m_tableFlags[which]; }
    QToolButton* AlignButton(int tag) const { return m_alignButtons[tag - 1]; }
    QToolButton* LongButton() const { return m_long; }
    QToolButton* ShortButton() const { return m_short; }
    QPushButton* ColorPanel(int tag) const;
    QWidget* ToolPanel() const { return m_tools; }
    // The groups: "element", "shape", "border", "font", "text", "table", "align", "detail".
    QWidget* Group(const QString& name) const;
    QColor PanelColor(int tag) const;
    print::TElement* CurrentElement() const { return m_current; }

    // Runs the shown window in place of the user (tests); none: exec().
    static void SetRunner(std::function<int(TvqPrintDesignForm&)> runner);
    int Execute();
    // Picks a template file (save or open) starting at the name; empty when
    // cancelled. Tests answer in place of the file dialog.
    static void SetFileChooser(std::function<QString(bool save, const QString& start)> chooser);
    // Tests answer in place of the colour dialog (invalid: cancelled), the
    // font dialog (false: cancelled), the picture file dialog and the modal
    // windows of the preview and the row spacing.
    static void SetColorChooser(std::function<QColor(const QColor& start)> chooser);
    static void SetFontChooser(std::function<bool(QFont& font, QColor& color)> chooser);
    static void SetPictureChooser(std::function<QString()> chooser);
    static void SetWindowRunner(std::function<int(QDialog&)> runner);
    // "导出": the saved template's XML into a ".Prt" file; "导入": a ".Prt"
    // file stored under its file name.
    void ExportTemplate();
    void ImportTemplate();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolPanel();
    void buildPagePanel(QWidget* parent, QHBoxLayout* row);
    void fillPaperTypes();
    // Asks about unsaved changes; false when the user cancelled.
    bool settleChanges(const QString& question, bool saveAs);
    // After a load or save: nothing is left to ask about.
    void forgetChanges();
    void afterChange();
    void showStatus();
    void fitPanel();
    void centrePanel();
    void showPageOptions();
    void refreshUndoRedo();
    void setColorPanel(int tag, const QColor& color);
    // The listed elements of the panel (several selected), else the selected one.
    std::vector<print::TElement*> listedElements() const;
    void applyTo(print::TElement& element, int tag);
    void copyTagged(print::TElement& from, print::TElement& to, int tag);
    print::TDataTableElement* currentTable() const;
    // Label and value cells for fields: one pair in two recorded steps,
    // several laid out in rows and undone at once.
    void addPairs(int count, const QString& valueClass, const std::function<void(print::TCellElement&, int)>& label,
                  const std::function<void(print::TCellElement&, int)>& value);
    void runModal(QDialog& dialog);

    print::TBillPrintTemplate* m_template = nullptr;
    TDesignPanel* m_panel;
    QScrollArea* m_scroll;
    QComboBox* m_box;
    QCheckBox* m_effective;
    QLabel* m_status;
    TvqTemplateSaveDlg* m_saveDlg;
    QVariant m_currentName;
    bool m_filling = false;
    bool m_changedOutsideHistory = false;
    // The page.
    std::unique_ptr<QPrinter> m_printer;
    // The thumbnails draw on a printer of their own: a preview's pages belong to its printer's last run.
    std::unique_ptr<QPrinter> m_thumbPrinter;
    QRadioButton *m_portrait, *m_landscape;
    QSpinBox *m_pageWidth, *m_pageHeight;
    QComboBox* m_paperTypes;
    QStringList m_paperCodes;
    QCheckBox *m_morePrint, *m_printLabel;
    QWidget* m_previewPanel;
    QPrintPreviewWidget* m_preview;
    QPrintPreviewWidget* m_thumbnails;
    QComboBox* m_zoomBox;
    QDialog* m_previewWindow = nullptr;
    QPushButton *m_undoButton, *m_redoButton;
    QTimer* m_undoTimer;
    // The tool panel.
    QWidget* m_tools;
    QWidget* m_designArea;
    QCheckBox* m_printBox;
    QComboBox *m_fontName, *m_fontSize, *m_format, *m_align, *m_lineWidth, *m_caleType;
    QSpinBox* m_maxRows;
    QToolButton* m_borders[4];
    QToolButton* m_tableFlags[3];
    QToolButton* m_alignButtons[11];
    QToolButton *m_long, *m_short;
    QPushButton *m_bkColor, *m_lineColor, *m_fontColor;
    QPushButton *m_bringTo, *m_sendBack, *m_listFields, *m_tableFields;
    QToolButton *m_pin, *m_unpin;
    QTabBar* m_detailTabs;
    QWidget* m_detailPanel;
    std::vector<std::pair<QString, QWidget*>> m_groups;
    QFont m_dialogFont;
    QColor m_dialogFontColor;
    QMenu *m_fieldMenu, *m_columnMenu, *m_elementMenu, *m_listMenu;
    QAction *m_menuMaxRows, *m_menuFormat;
    QTimer* m_popupTimer;
    QTimer* m_pinTimer;
    QPoint m_popupPoint;
    bool m_pinned = true;
    QString m_shownGroup;
    std::unique_ptr<TSetParameterDialog> m_parameterDlg;
    std::unique_ptr<TDelRowSpan> m_rowSpacer;
    print::TElement* m_current = nullptr;
};

} // namespace orvia
