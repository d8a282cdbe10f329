#pragma once
// The side box (侧显框) of a grid: a box to the right of the grid that shows,
// for the current record, the values of the fields whose columns the grid
// keeps hidden, one line per field ("label：value", labels padded with
// full-width spaces so the colons line up). It follows the current record,
// collapses to one pixel on a record with nothing to show and opens again at
// the width it had. A "设置显示字段" button calls the form's handler (the
// column chooser of input forms).
//
// The panel takes the grid's place in its parent (layout, position and
// visibility) and holds the grid; every panel is listed in one registry
// through which forms find the panel of a grid.

#include "platform/ui/grid/DBGrid.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <functional>

class QLabel;
class QSplitter;
class QTextEdit;
class QToolButton;
class QFontMetrics;

namespace orvia {

class TDataSet;
class TDataSource;
class TField;

class TGridStyle : public QFrame {
    Q_OBJECT
public:
    // Wraps the grid; a grid without a parent is wrapped where it stands.
    explicit TGridStyle(TDBGrid* grid);
    ~TGridStyle() override;

    TDBGrid* Grid() const { return m_grid; }
    // Comma list of fields whose columns stay hidden, so they show in the box.
    QString HiddenFields;
    bool Framed = true;
    bool Enabled() const { return m_enabled; }
    void SetSideBoxEnabled(bool enabled);
    bool HasContent() const { return m_hasContent; }
    // Called with the grid by the fields button.
    void SetFieldsHandler(std::function<void(TDBGrid*)> handler) { m_fieldsHandler = std::move(handler); }

    void ShowRecord();
    void ShowSideBox();
    void HideSideBox();
    // Whether the box is open (shown and wider than one pixel).
    bool IsOpen() const;
    int SideBoxWidth() const;
    int RememberedWidth() const { return m_rememberedWidth; }
    // The text the box shows for the current record.
    QString Text() const;
    // Information mode: the box shows a text the form gives, under the form's
    // caption, in place of the record's hidden fields, and is shown.
    void ShowInfo(const QString& caption, const QString& text);
    // Back to the record's hidden fields under "侧显框".
    void ResetInfo();
    bool InInfoMode() const { return m_infoMode; }
    QString Caption() const;
    // 0: the box is shown; 1: hidden (by the user or for lack of content).
    int ToggleState() const;
    QToolButton* ToggleButton() const { return m_toggle; }
    QToolButton* FieldsButton() const { return m_fieldsButton; }
    QWidget* SideBox() const { return m_box; }
    // A refresh is waiting for the dataset's changes to settle (10 ms).
    bool RefreshPending() const { return m_refreshTimer.isActive(); }

    // Whether a field gets a line: its column exists and is hidden with Tag 0,
    // the field is visible, its Tag is not -1 and its value is not empty.
    bool IsFieldShown(const TField& field) const;
    // The lines for the current record of the dataset, for the fields that
    // `shown` accepts, the labels padded to the widest one in `metrics`.
    static QString RecordText(const TDataSet& dataSet, const std::function<bool(const TField&)>& shown,
                              const QFontMetrics& metrics);
    // A field's value as the box shows it.
    static QString FieldText(const TField& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectGrid();
    void toggleClick();
    void collapse();
    void refreshSoon();
    void setToggle(int state);
    void setBoxWidth(int width);

    QPointer<TDBGrid> m_grid;
    TDataSource* m_link;
    QSplitter* m_splitter;
    QWidget* m_box;
    QLabel* m_header;
    QTextEdit* m_memo;
    QToolButton* m_fieldsButton;
    QToolButton* m_closeButton;
    QToolButton* m_toggle;
    QTimer m_refreshTimer;
    QTimer m_autoHideTimer;
    std::function<void(TDBGrid*)> m_fieldsHandler;
    bool m_enabled = true;
    bool m_hasContent = false;
    bool m_open = false;
    bool m_infoMode = false;
    QString m_infoCaption;
    int m_rememberedWidth = 0;
};

// Wraps every grid below the container whose Tag is 0 or -2.
void SetGridStyles(QWidget* container);
TGridStyle* CreateGridStyle(TDBGrid* grid);

// The program's list of side-box panels.
class TGridStyleList {
public:
    TGridStyle* FindByGrid(const TDBGrid* grid) const;
    // The panels of the grids below the container get the handler.
    void SetFieldsHandlers(QWidget* container, const std::function<void(TDBGrid*)>& handler) const;
    void Add(TGridStyle* style);
    void Remove(TGridStyle* style);
    int Count() const { return int(m_styles.size()); }

private:
    QList<TGridStyle*> m_styles;
};
TGridStyleList& GetGridStyleList();

} // namespace orvia
