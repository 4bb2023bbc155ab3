#pragma once

#include <QDate>
#include <QString>

// The delivered volume of a truck by weighing: the actual mass of the concrete (loaded less
// empty truck) against the standard mass (unit mass times the stated load volume).
namespace vmz::concrete {

struct DeliveryTrial {
    double guk = 0;     // stated load volume, m³
    double juktot = 0;  // mass of the loaded truck, kg
    double gong = 0;    // mass of the empty truck, kg
};

struct DeliveryResult {
    double sil = 0;    // actual mass; 0 until both the loaded and the empty truck are weighed
    double gijun = 0;  // standard mass
    double bu = 0;     // excess (positive) or shortage (negative); 0 without both masses
    double buul = 0;   // rate, percent, 1 decimal; 0 without both masses and a standard mass
    // "합  격" when the actual mass is above the standard mass, else "불합격"; empty until
    // the truck is weighed, kNoLimitWord for a weighed truck without a standard mass.
    QString verdict;
    // What the form's labels show; empty where the value above is not computed (the
    // standard mass without a load volume or a unit mass).
    QString silText, gijunText;  // picture "99,999"
    QString buText;              // whole kilograms, 5 wide
    QString buulText;            // 4 wide, 1 decimal
};

DeliveryResult deliveredVolume(const DeliveryTrial &trial, double yong);

// The picture "99,999": rounded to whole units, right-aligned in six characters, a comma
// between thousands and hundreds; asterisks when it does not fit.
QString thousandsPicture(double value);

struct DateParts {
    QString year, month, day;  // 5, 2 and 2 wide, right-aligned; blank without a date
};
DateParts dateParts(const QDate &date);

}  // namespace vmz::concrete
