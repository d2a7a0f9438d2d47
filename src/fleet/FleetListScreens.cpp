/*
 * Defines four fleet list dialogs as configurations of the shared TfrmFleetList. Each kind() fills
 * a FleetListKind with a key, caption, logo, a filter on the raw card record, a row format, a
 * printed title and what a double-click does. The lists show non-rentable cards, rentable and
 * available cards for pick-up, and rentable cards not available, to be returned. The constructors
 * only pass kind() to the base.
 */
#include "fleet/FleetListScreens.h"

#include "fleet/FleetLists.h"
#include "fleet/FleetRows.h"

using FleetRows::available;
using FleetRows::rentable;

FleetListKind TfrmRiepSmarrite::kind() {
    FleetListKind k;
    k.key = QStringLiteral("TfrmRiepSmarrite");
    k.caption = QStringLiteral(" Elenco mezzi non noleggiabili");
    k.logo = QStringLiteral(":/art/list-logo-smarrite.svg");
    k.filter = [](const char* card) { return !rentable(card); };
    k.row = FleetRows::Format::FourField;
    k.printedTitle = QStringLiteral("Elenco mezzi non noleggiabili");
    k.target = FleetLists::toFleetCard;
    return k;
}

FleetListKind TfrmRiepChiaviRitiro::kind() {
    FleetListKind k;
    k.key = QStringLiteral("TfrmRiepChiaviRitiro");
    k.caption = QStringLiteral(" Elenco mezzi disponibili per ritiro");
    k.logo = QStringLiteral(":/art/list-logo-ritiro.svg");
    // Shows cards that are both rentable ("No" in Smarrita) and in state "Disponibile".
    k.filter = [](const char* card) { return rentable(card) && available(card); };
    k.row = FleetRows::Format::FourField;
    k.printedTitle = QStringLiteral("Elenco mezzi disponibili per ritiro");
    k.target = FleetLists::toPickUp;
    k.afterDoubleClick = [] { FleetLists::nowOnPickUp(); };
    k.warnWhenEmpty = true;
    return k;
}

FleetListKind TfrmRiepChiaviRiconsegna::kind() {
    FleetListKind k;
    k.key = QStringLiteral("TfrmRiepChiaviRiconsegna");
    k.caption = QStringLiteral(" Elenco mezzi da riconsegnare");
    k.logo = QStringLiteral(":/art/list-logo-riconsegna.svg");
    k.filter = [](const char* card) { return rentable(card) && !available(card); };
    k.row = FleetRows::Format::State;
    k.printedTitle = QStringLiteral("Elenco mezzi da riconsegnare");
    k.target = FleetLists::toReturn;
    k.afterDoubleClick = [] { FleetLists::nowOnReturn(); };
    k.warnWhenEmpty = true;
    return k;
}

FleetListKind TfrmRiepDaRiconsegnare::kind() {
    // Starts from the return list so its filter, format, caption, logo and title stay identical.
    // The distinct key keeps its search memory separate; without a target, a double-click does
    // nothing and no hint label is built.
    FleetListKind k = TfrmRiepChiaviRiconsegna::kind();
    k.key = QStringLiteral("TfrmRiepDaRiconsegnare");
    k.target = nullptr;
    k.afterDoubleClick = nullptr;
    k.warnWhenEmpty = false;
    return k;
}

TfrmRiepSmarrite::TfrmRiepSmarrite(QWidget* owner) : TfrmFleetList(owner, kind()) {}
TfrmRiepChiaviRitiro::TfrmRiepChiaviRitiro(QWidget* owner) : TfrmFleetList(owner, kind()) {}
TfrmRiepChiaviRiconsegna::TfrmRiepChiaviRiconsegna(QWidget* owner) : TfrmFleetList(owner, kind()) {}
TfrmRiepDaRiconsegnare::TfrmRiepDaRiconsegnare(QWidget* owner) : TfrmFleetList(owner, kind()) {}
