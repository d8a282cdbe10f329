#pragma once
// The print design window ("打印预览/设计") of a bill kind's templates: the
// design panel in a scroll box, the template box "当前模板:" with the kind's
// TAF200 templates, new (the caller's default template), save, save as,
// delete, new elements, undo and redo, print and the effective-bills switch.
// The caller attaches its template, loads a stored one or builds its
// default, opens the data and shows the window; the template outlives it.

#include <QDialog>
#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class QWidget;

namespace orvia::print {
class TBillPrintTemplate;
class TElement;
} // namespace orvia::print

namespace orvia {

class TDesignPanel;
class TvqTemplateSaveDlg;

class TvqPrintDesignForm : public QDialog {
    Q_OBJECT
public:
    explicit TvqPrintDesignForm(QWidget* parent = nullptr);
    ~TvqPrintDesignForm() override;

    void SetTemplate(print::TBillPrintTemplate* printTemplate);
    print::TBillPrintTemplate* Template() const { return m_template; }
    TDesignPanel* Panel() const { return m_panel; }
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
    // False only for a null name (the caller then builds its default one).
    bool LoadTemplate(const QVariant& name);
    void NewTemplate();
    // Save: a template without a name goes through save as. True when written.
    bool Save();
    bool SaveAs();
    void DeleteTemplate();
    void SwitchTemplate(const QString& name);
    void FillTemplateNames();

    // ---- the tool panel of the selected element
    // Shows the element's properties (none: the panel's groups disabled).
    void ShowElementProperties(print::TElement* element);
    // Applies the control with the tag (0 print, 1-4 bottom/top/left/right
    // border, 9 font size, 11 number format, 12 alignment) to the current
    // element; a table head cell spreads it over its head row. Recorded.
    void ApplyProperty(int tag);
    // "主表字段": label and value cells for the master fields the user picks.
    void AddMasterFields();
    // "添加合计": sums of the detail table's numeric fields the user picks,
    // printed at each of its page ends.
    void AddTotals();
    // "导出": the saved template's XML into a ".Prt" file; "导入": a ".Prt"
    // file stored under its file name.
    void ExportTemplate();
    void ImportTemplate();
    // Picks a template file (save or open) starting at the name; empty when
    // cancelled. Tests answer in place of the file dialog.
    static void SetFileChooser(std::function<QString(bool save, const QString& start)> chooser);

    // "页码": a page-number cell.
    void AddPageNumber();
    QCheckBox* PrintBox() const { return m_printBox; }
    QComboBox* FontSizeBox() const { return m_fontSize; }
    QComboBox* FormatBox() const { return m_format; }
    QComboBox* AlignBox() const { return m_align; }
    QToolButton* BorderButton(int tag) const { return m_borders[tag - 1]; }
    print::TElement* CurrentElement() const { return m_current; }

    // Runs the shown window in place of the user (tests); none: exec().
    static void SetRunner(std::function<int(TvqPrintDesignForm&)> runner);
    int Execute();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Asks about unsaved changes; false when the user cancelled.
    bool settleChanges(const QString& question, bool saveAs);
    void afterChange();
    void showStatus();
    void fitPanel();

    print::TBillPrintTemplate* m_template = nullptr;
    TDesignPanel* m_panel;
    QScrollArea* m_scroll;
    QComboBox* m_box;
    QCheckBox* m_effective;
    QLabel* m_status;
    TvqTemplateSaveDlg* m_saveDlg;
    QVariant m_currentName;
    bool m_filling = false;
    QWidget* m_tools;
    QCheckBox* m_printBox;
    QComboBox *m_fontSize, *m_format, *m_align;
    QToolButton* m_borders[4];
    print::TElement* m_current = nullptr;
};

} // namespace orvia
