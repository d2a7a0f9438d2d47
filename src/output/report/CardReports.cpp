/*
 * Builds the three one-page A4 portrait report layouts: the craft's card, the pick-up form and the
 * return form. Each page is a list of framed rectangles, texts and lines made by small helpers,
 * placed in millimetres, and closed by the same gold footer. Value texts carry names such as
 * txtCodice that the print screen looks up to put in the data. addExpectedReturn extends a pick-up
 * layout with a seventh row placed on the same 10 mm pitch as the others.
 */
#include "output/report/CardReports.h"

namespace {

using Report::Object;

// 210 × 297 with 10 margins all round leaves 190 across, and every object keeps within 1 to 189.
Report::Page a4Portrait() {
    Report::Page page;
    page.name = QStringLiteral("Page");
    page.size = QSizeF(210, 297);
    page.orientation = QPageLayout::Portrait;
    page.margins = QMarginsF(10, 10, 10, 10);
    return page;
}

Object text(const QString& name, const QRectF& geometry, const QString& content, double size,
            bool bold, Qt::Alignment alignment) {
    Object o;
    o.kind = Object::Kind::Text;
    o.name = name;
    o.geometry = geometry;
    o.text = content;
    o.fontFamily = QStringLiteral("Arial");
    o.fontSize = size;
    o.bold = bold;
    o.alignment = alignment;
    return o;
}

Object rect(const QString& name, const QRectF& geometry, const QColor& fill, const QColor& frame) {
    Object o;
    o.kind = Object::Kind::Rect;
    o.name = name;
    o.geometry = geometry;
    o.fill = fill;
    o.frame = frame;
    return o;
}

// A line is a rectangle with one side of zero: height 0 draws across (the signature lines), width
// 0 draws down (the card's divider).
Object line(const QString& name, const QRectF& geometry) {
    Object o;
    o.kind = Object::Kind::Line;
    o.name = name;
    o.geometry = geometry;
    o.frame = Qt::black;
    return o;
}

constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;

// The gold footer band and the print stamp over it, with its top at `top`.
void addFooter(std::vector<Object>& objects, double top) {
    // The band is 5.8 tall and the stamp's text sits 1 mm inside it, 4.2 tall.
    objects.push_back(
        rect(QStringLiteral("shpCalce"), QRectF(1, top, 188, 5.8), CardReports::kGold, QColor()));
    objects.push_back(text(QStringLiteral("txtCalce"), QRectF(2, top + 1, 185.8, 4.2),
                           QStringLiteral("Data e ora stampa"), 8, false, kCentred));
}

struct FormRow {
    QString label;
    QString valueName;
    QString designText;
};

// Row n of a form: its label, its outlined box and its value, 10 mm below the row before.
void addRow(std::vector<Object>& o, bool ritiro, int n, const FormRow& row) {
    const double labelWidth = ritiro ? 53.8 : 53.0;
    const double boxLeft = ritiro ? 58 : 57;
    // Rows start at 12 on a 10 mm pitch: row 1 at 12, row 6 at 62, row 7 at 72. Each row is 6.6
    // tall, so row 7 ends at 78.6, just above the signature labels at 80.
    const double top = 12 + 10 * (n - 1);
    o.push_back(text(QStringLiteral("lblCampo%1").arg(n), QRectF(2, top, labelWidth, 6.6),
                     row.label, 12, false, kLeftMiddle));
    // The box runs from boxLeft to 189, which is 131 wide on the pick-up form and 132 on the
    // return form. Its value starts 1 mm inside.
    o.push_back(rect(QStringLiteral("shpCampo%1").arg(n), QRectF(boxLeft, top, 189 - boxLeft, 6.6),
                     QColor(), Qt::black));
    o.push_back(text(row.valueName, QRectF(boxLeft + 1, top, 127.8, 6.6), row.designText, 12, true,
                     kLeftMiddle));
}

// The pick-up and return forms share their geometry; the return form's labels end 0.8 mm
// earlier and its value boxes start 1 mm further left.
Report::Layout form(bool ritiro) {
    Report::Page page = a4Portrait();
    std::vector<Object>& o = page.objects;
    o.push_back(rect(QStringLiteral("shpTitolo"), QRectF(1, 1, 188, 6.6),
                     CardReports::kLightSteelBlue, QColor()));
    o.push_back(text(QStringLiteral("lblTitolo"), QRectF(1, 1, 188, 6.6),
                     ritiro ? QStringLiteral("MODULO RITIRO MEZZI")
                            : QStringLiteral("MODULO RICONSEGNA MEZZI"),
                     12, true, kCentred));

    // Client, date and time values are named …Rit or …Ric by form. Code, type and tariff keep the
    // card's names txtCodice, txtTipo and txtUtilizzo on both forms.
    const FormRow rows[] = {
        {QStringLiteral("CLIENTE:"),
         ritiro ? QStringLiteral("txtPersonaRit") : QStringLiteral("txtPersonaRic"),
         ritiro ? QStringLiteral("Nome richiedente") : QStringLiteral("Nome restitutore")},
        {ritiro ? QStringLiteral("DATA RITIRO:") : QStringLiteral("DATA RICONSEGNA:"),
         ritiro ? QStringLiteral("txtDataRit") : QStringLiteral("txtDataRic"),
         QStringLiteral("GG/MM/AAAA")},
        {ritiro ? QStringLiteral("ORA RITIRO:") : QStringLiteral("ORA RICONSEGNA:"),
         ritiro ? QStringLiteral("txtOraRit") : QStringLiteral("txtOraRic"),
         QStringLiteral("hh:mm")},
        {QStringLiteral("CODICE ID:"), QStringLiteral("txtCodice"),
         QStringLiteral("Codice identificativo")},
        {QStringLiteral("TIPO MEZZO:"), QStringLiteral("txtTipo"), QStringLiteral("Tipo mezzo")},
        {QStringLiteral("TARIFFA NOLEGGIO:"), QStringLiteral("txtUtilizzo"),
         QStringLiteral("Tariffa noleggio")},
    };
    // Numbering from 1 gives lblCampo1 to lblCampo6 and a first row at 12.
    int n = 1;
    for (const FormRow& row : rows)
        addRow(o, ritiro, n++, row);

    o.push_back(text(QStringLiteral("lblFirmaResponsabile"), QRectF(2, 80, 71, 6.6),
                     QStringLiteral("FIRMA DEL RESPONSABILE"), 10, false, kCentred));
    o.push_back(text(QStringLiteral("lblFirmaCliente"), QRectF(118, 80, 71, 6.6),
                     QStringLiteral("FIRMA DEL CLIENTE"), 10, false, kCentred));
    o.push_back(line(QStringLiteral("linFirmaResponsabile"), QRectF(2, 100, 71, 0)));
    o.push_back(line(QStringLiteral("linFirmaCliente"), QRectF(118, 100, 71, 0)));
    addFooter(o, 106);
    return Report::Layout(ritiro ? QStringLiteral("Modulo Ritiro Mezzi")
                                 : QStringLiteral("Modulo Riconsegna Mezzi"),
                          page);
}

} // namespace

Report::Layout CardReports::schedaMezzo() {
    Report::Page page = a4Portrait();
    std::vector<Object>& o = page.objects;
    o.push_back(
        rect(QStringLiteral("shpTitolo"), QRectF(1, 1, 188, 5.8), kLightSteelBlue, QColor()));
    o.push_back(text(QStringLiteral("lblTitolo"), QRectF(1, 2, 188, 4.2),
                     QStringLiteral("SCHEDA MEZZO"), 9, false, Qt::AlignHCenter | Qt::AlignTop));

    const std::pair<const char*, const char*> rows[] = {
        {"Codice identificativo:", "txtCodice"},        {"Tipo mezzo:", "txtTipo"},
        {"Tariffa noleggio:", "txtUtilizzo"},           {"Stato attuale:", "txtStato"},
        {"Caratteristiche mezzo:", "txtDuplicati"},     {"Ubicazione:", "txtLuogo"},
        {"Accessori in dotazione:", "txtResponsabile"}, {"Requisiti per noleggio:", "txtRecapiti"},
        {"Documenti richiesti:", "txtPersone"},         {"Note:", "txtNote"},
    };
    int n = 1;
    for (const auto& [label, value] : rows) {
        // Card rows are 4.6 tall on a 5 mm pitch, so row 10 starts at 52 and ends at 56.6. The
        // divider (7 + 49.6) ends there too, and the footer follows at 58.
        const double top = 7 + 5 * (n - 1);
        o.push_back(rect(QStringLiteral("shpRiga%1").arg(n), QRectF(1, top, 188, 4.6), QColor(),
                         Qt::black));
        o.push_back(text(QStringLiteral("lblCampo%1").arg(n), QRectF(2, top + 0.5, 37.8, 3.6),
                         QString::fromUtf8(label), 7, false, Qt::AlignLeft | Qt::AlignTop));
        // Value texts start empty and are found later by name to take the craft's data.
        o.push_back(text(QString::fromLatin1(value), QRectF(44, top + 0.5, 144, 3.6), QString(), 7,
                         false, Qt::AlignLeft | Qt::AlignTop));
        ++n;
    }
    // The divider falls at 42, between the labels (ending at 39.8) and the values (starting at
    // 44).
    o.push_back(line(QStringLiteral("linDivisore"), QRectF(42, 7, 0, 49.6)));
    addFooter(o, 58);
    return Report::Layout(QStringLiteral("Scheda Mezzo"), page);
}

Report::Layout CardReports::moduloRitiro() {
    return form(true);
}

Report::Layout CardReports::moduloRiconsegna() {
    return form(false);
}

void CardReports::addExpectedReturn(Report::Layout& moduloRitiro) {
    // Returns early when the row is already there, so a second call adds no duplicate
    // txtRientroPrevisto. Row 7 at 72 still clears the signature captions at 80.
    if (moduloRitiro.hasObject(QStringLiteral("txtRientroPrevisto")))
        return;
    addRow(moduloRitiro.page().objects, true, 7,
           {QStringLiteral("RIENTRO PREVISTO:"), QStringLiteral("txtRientroPrevisto"),
            QStringLiteral("hh:mm")});
}
