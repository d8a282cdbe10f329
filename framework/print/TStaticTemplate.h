#pragma once
// The print template of what a form shows rather than of the bills a view
// holds: its cells take their texts from the form's controls (the source
// panel) and from an inner in-memory data set, and its detail table prints a
// data set the form hands over (a report's result rows, a voucher's lines).
// Stored in TAF200 under the form's code like any template. Everything
// below the detail area follows the detail table's real height.
//
// TDocDefinedFormTemplate is its variant for user-defined document forms: its
// cells keep the class of the control they came from and can all be boxed.

#include "framework/print/TBillPrintTemplate.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace orvia {
class TClientDataSet;
}

namespace orvia::print {

class TStaticTemplate : public TBillPrintTemplate {
public:
    static constexpr int InnerDataSetTag = -99999;
    static QString InnerDataSetName() { return QStringLiteral("StaticTemplateInner"); }

    explicit TStaticTemplate(TADOConnection* connection);
    ~TStaticTemplate() override;

    // Whether a statement's heading rows print; kept with the template.
    bool IfPrintText = true;
    // Fired with the template first thing in OpenData: the owner hands its
    // rows to the detail table there.
    std::function<void(TStaticTemplate&)> OnFill;

    // The panel whose controls the cells show (the last one cells were made from).
    QWidget* SourcePanel() const { return m_sourcePanel; }
    void SetSourcePanel(QWidget* panel) { m_sourcePanel = panel; }
    // Master values that come from no control: one record a print block.
    TClientDataSet& InnerDataSet() const { return *m_inner; }
    // The default border, when the template has one.
    TRectElement* GetBorder() const;

    // The cells take the source panel's current contents; then the detail
    // area shows its first group when its active one has no element.
    void Refresh();
    void RefreshFromPanel();
    // The before-open handler, the panel's contents, the inner data set's
    // first record and the detail tables (the keys are not used).
    void OpenData(const QString& keys, const QString& keyList = QString()) override;
    bool NextRecord() override;
    void FillCurrentRecord();
    void Prepare(QPainter& canvas, TDrawMode mode) override;
    void BeforeDrawPage(TDrawMode mode) override;

    // Cells for every control of the panel, hidden ones too, recursing into
    // panels and group boxes; the panel becomes the source panel.
    void AddControlElements(QWidget* panel, int x, int y, bool recurse = true) override;
    using TBillPrintTemplate::AddGridTable;
    TDataTableElement* AddGridTable(TDBGrid* grid, int x, int y, const QString& description) override;
    // The detail table over the data set (the grid's own when none is given
    // and it is open), its columns the data set's fields.
    virtual TDataTableElement* AddGridTable(TDBGrid* grid, TDataSet* dataSet, int x, int y, const QString& description);
    // Loads the stored template of that name without taking the name; false
    // (the template unchanged) when the style has none of that name.
    bool LoadTemplateXml(const QString& name);
    // The inner data set becomes a copy of the data set's visible fields and records.
    void SetTemplateFields(TDataSet& dataSet);
    // The detail table shows the rows of the data set.
    void BindDetail(TDataSet& rows);
    // The template a report prints when none is stored: its result table at
    // left 1000, its caption as the title, its conditions' cells and the border.
    void BuildDefaultReportTemplate(TDBGrid* grid, TDataSet* rows, int tableTop, const QString& caption, QWidget* conditionPage);

protected:
    void WriteProperties(TEntity& entity) override;
    void ReadProperties(TEntity& entity) override;
    // How cells are made from controls: the document variant boxes them and
    // keeps their classes.
    struct TCellStyle {
        bool Borders = false;        // every cell boxed
        bool KeepClass = false;      // ControlClass := the control's class
        bool ExtraOnLabelsOnly = false;
        bool MarkCheckBoxes = true;
        bool RecurseAlways = true;
        bool WebPanels = false;      // a "PanelWebControl" panel is one cell
    };
    void addControlCells(QWidget* panel, QWidget* walked, int x, int y, bool recurse, const TCellStyle& style);

private:
    void fillTopCells(bool pictures);
    QString innerKey() const;
    std::unique_ptr<TClientDataSet> m_inner;
    QPointer<QWidget> m_sourcePanel;
    int m_treeViewNumber = 0;
};

class TDocDefinedFormTemplate : public TStaticTemplate {
public:
    using TStaticTemplate::TStaticTemplate;
    // Cells made from controls are boxed.
    bool CellBorders = false;
    void AddControlElements(QWidget* panel, int x, int y, bool recurse = true) override;
};

} // namespace orvia::print
