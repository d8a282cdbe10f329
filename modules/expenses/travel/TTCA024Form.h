#pragma once
// "差旅行程设置": business trips before they are claimed: a name, the
// travellers and the route as legs between cities with their times. The city
// dialog makes the legs from the cities chosen in order (a city may come more
// than once); the stays between the legs are the rule's. A leg a claim's
// receipts name, or whose stay they name, is not deleted.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "framework/forms/TvqDialog.h"

#include <QHash>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace orvia {
class TDBGrid;
class TPickDialog;
class TDateEdit;
class TvqLookUpComboBox2;
}

namespace orvia::modules::expenses {

class TTCA024Rule;

// "城市多选窗": the cities (leaf areas in use) chosen in the order of the route.
class TTCA024_CityMutiSelect : public TvqDialog {
    Q_OBJECT
public:
    TTCA024_CityMutiSelect(TADOConnection& connection, QWidget* parent = nullptr);
    QTreeWidget* Offered() const { return m_offered; }
    QListWidget* Chosen() const { return m_chosen; }
    // "添加": the offered city (by number) joins the end of the route, again if it is there already.
    void Add(const QString& cityNo);
    void SetChosen(const QStringList& cityNos);
    QStringList ChosenList() const;

private:
    TADOConnection& m_connection;
    QTreeWidget* m_offered;
    QListWidget* m_chosen;
};

class TTCA024Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA024Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The legs of the itinerary being shown or entered, in route order.
    TADODataSet Legs;
    TDBGrid* LegGrid() const { return m_legGrid; }
    // The route from cities in order: one leg between each two; a shorter route than the legs a claim's receipts
    // reach is refused. False when refused.
    bool ApplyRouteCities(const QStringList& cities);
    QStringList GetRouteCityList() const;
    // The city dialog over the present route; on OK the route follows it.
    void PickRouteCities();
    std::function<int(TTCA024_CityMutiSelect&)> runCityDialog;
    // Deletes the current leg unless a claim's receipt names it or its stay.
    bool DeleteLeg();
    // Each leg starts where the one before arrives.
    void ChainLegCities();

    // "出差人员": the travellers chosen among the employees (those the operator may see when a claim opens the
    // form); their numbers go into the itinerary as a comma list.
    void ChooseTravellers();
    std::function<int(TPickDialog&)> runTravellerDialog;

    // How a claim opens the form: 0 from the menu, 1 to pick an itinerary for the claim, 2 to browse, 3 to add one.
    int OpenMode = 0;
    // The claim's traveller(s), the claim and its itinerary (mode 1); the itinerary picked.
    QString TravelManNos, ClaimBillNo, CurrentTravelNo, SelectedTravelNo;
    // "确定" (ActReturnPost, mode 1): the current itinerary picked unless another claim has claimed it.
    bool ReturnPost();
    // The query window's conditions.
    TvqLookUpComboBox2* QueryAreas = nullptr;
    TDateEdit* QueryFrom = nullptr;
    TDateEdit* QueryTo = nullptr;
    QLineEdit* QueryName = nullptr;
    TvqLookUpComboBox2* QueryEmployees = nullptr;
    QComboBox* QueryExpenseState = nullptr;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("TravelNo"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void LoadCurrentBill() override;
    bool CheckBeforePost() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    TSqlCondition GetQueryCondition() const override;
    void DoPost() override;
    void DoCancel() override;

private:
    void openLegs(const QString& travelNo);
    // The highest route position a claim's receipt reaches (its leg's ordinal), 0 when none.
    int usedLegs() const;
    bool usedRow(const QString& pathNo) const;
    TDBGrid* m_legGrid = nullptr;
    QHash<QString, QString> m_employeeNames;
};

} // namespace orvia::modules::expenses
