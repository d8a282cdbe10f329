#pragma once
// The field classes of a bill input form: named column sets of a grid that
// each operator keeps per form and grid (settings of type 19). The drop-down
// "IndividuationPopupMenu" offers the current grid's classes, rebuilt each
// time it opens, the current one marked "√"; choosing one applies it to the
// grid. "字段设置" opens the class dialog of the result grid (the column view
// for other grids), or the fields button of a grid's open side box.

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace orvia {

class TDBGrid;
class TvqBaseInputForm;

class TFieldClassMenu : public QObject {
    Q_OBJECT
public:
    explicit TFieldClassMenu(TvqBaseInputForm& form);

    QMenu* Menu() const { return m_menu; }
    // "标准模式" until a class is chosen.
    const QString& CurrentClassName() const { return m_currentClass; }
    // Rebuilds the menu for the current grid: one item per class; with one
    // class or none the menu stays empty and the column-view button runs its action.
    void AddDynamicMenuItem();
    // Applies the item's class (its caption without "√" and blanks) to the current grid.
    void SetGridFieldClass(QAction* item);
    // "字段设置" / "字段".
    void ActSettingClassExecute();
    void ShowFieldClassDialog(TDBGrid* grid);
    // Runs the class dialog (tests answer it): the class to apply, or empty.
    std::function<QString(TDBGrid&)> runClassDialog;

private:
    QString tableMark(const TDBGrid& grid) const;
    void applyClass(TDBGrid& grid, const QString& name);
    void alignCaptions();
    // The form's class tabs read again, the current class's tab selected.
    void followInTabs();

    TvqBaseInputForm& m_form;
    QPointer<QMenu> m_menu;
    QString m_currentClass;
};

} // namespace orvia
