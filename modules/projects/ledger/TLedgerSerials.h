#pragma once
// The units of a registration as its user types them: while a registration is
// entered, the "序列号" grid beside its lines holds one row per piece of the
// current line (its serial number, the customer's department and person using
// it, its configuration), following the line's quantity; the save hands what
// was typed to the server with the lines. While browsing, the grid beside the
// listed lines shows the saved units of the current line.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QHash>

#include <functional>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class QPushButton;
class QWidget;

namespace orvia {
class TADOConnection;
class TDataSource;
class TDBGrid;
class TvqBaseInputForm;
} // namespace orvia

namespace orvia::modules::projects {

// One unit as a save hands it to the server: its line's mark, its piece and what was typed on it.
QJsonObject TypedUnit(const TDataSet& units, int mark);
// The units typed, as the server takes them; empty when there are none.
QString TypedText(const QJsonArray& units);

class TLedgerSerials {
public:
    // The entry grid goes beside `lines` (the input lines grid), the listed one beside `listed`.
    TLedgerSerials(QWidget* lines, QWidget* listed);
    TLedgerSerials(const TLedgerSerials&) = delete;
    TLedgerSerials& operator=(const TLedgerSerials&) = delete;

    // The units of the registration being entered (none for a new one), shown for the line of `mark`.
    void Open(TADOConnection& connection, const QString& regNo, const Variant& mark);
    void Close();
    bool IsOpen() const { return Rows.Active(); }
    // Shows the units of the line of `mark` (null: a line without mark shows none).
    void ShowLine(const Variant& mark);
    // As many units as the quantity begins pieces (2 for 1.5, none below 0): surplus ones go from the last,
    // missing ones are added after it.
    void FollowQuantity(const Variant& mark, double num);
    // The line of `mark` goes, and its units with it.
    void DropLine(const Variant& mark);
    // Whether the current unit's serial number may stand: not twice in the registration, not another
    // customer's unit's; else the user is told, the number emptied and false answered.
    bool CheckCurrent(TvqBaseInputForm& form, TADOConnection& connection);
    // What was typed on every unit, for the save (a JSON list); empty when nothing is open.
    QString Typed();

    // The saved units of the listed line.
    void ShowListed(TADOConnection& connection, const QString& regNo, const Variant& mark);

    // The customer of the registration entered: its departments and persons are offered for its units.
    std::function<QString()> Customer;

    TADODataSet Rows;
    TADODataSet Listed;
    TDBGrid* Grid = nullptr;
    TDBGrid* ListedGrid = nullptr;
    // "输入序列号" under the listed units: their numbers changed in the serial editor.
    QPushButton* EditButton = nullptr;

private:
    void labelRows();
    // What each unit held when opened ("mark/piece" → its values), so the save sends only what changed.
    QHash<QString, QString> m_opened;
    TDataSource* m_source = nullptr;
    TDataSource* m_listedSource = nullptr;
    Variant m_mark;
    QString m_reg;
};

} // namespace orvia::modules::projects
