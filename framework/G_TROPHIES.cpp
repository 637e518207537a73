/*
 * Loads trophies from the "trophies" root of an XML resource, each with a coin reward and
 * conditions on a named game value. A G_TROPHY_VALUE carries a name and 4 raw bytes, which
 * fEvaluateTrophyCondition reads back by the condition's value type. Comparison operators give 1
 * or 0, while "==" and ">=" give the progress x / t. A trophy is achieved when its single
 * condition evaluates to 1 or more, and it stays achieved until reset. G_TROPHIES owns the
 * trophies and finds them by index or by name.
 */
#include "framework/G_TROPHIES.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/files/ZC_REPOSITORY.h"
#include "framework/G_DATA_NUMBERS.h"

namespace ZOR_GF
{
namespace
{
// memcpy reinterprets the bytes without breaking aliasing rules; this undoes the encoding in
// fFromFloat.
float fAsFloat(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// A target's text read by its value type into the 4 bytes; false when it is no number of that
// type (not finite, or beyond its range).
bool fParseTarget(pugi::xml_attribute text, int valueType, uint32_t* bits)
{
    switch (valueType)
    {
    case TROPHY_FLOAT:
    {
        float value = 0.0f;
        // The range from -FLT_MAX to FLT_MAX keeps out infinities, so a stored target is always
        // finite.
        if (!fReadReal(text, -FLT_MAX, FLT_MAX, &value))
            return false;
        *bits = G_TROPHY_VALUE::fFromFloat("", value).bits;
        return true;
    }
    case TROPHY_INT:
    {
        int value = 0;
        // The target is kept as its two's-complement bits, so -1 is stored as 0xFFFFFFFF and comes
        // back as -1 through the int32_t cast in fEvaluateTrophyCondition.
        if (!fReadWhole(text, INT_MIN, INT_MAX, &value))
            return false;
        *bits = uint32_t(value);
        return true;
    }
    case TROPHY_UINT:
    {
        unsigned value = 0;
        if (!fReadWhole(text, 0, UINT_MAX, &value))
            return false;
        *bits = value;
        return true;
    }
    // Any other type is a flag: as_bool turns unreadable text into false, so a flag target is
    // never refused.
    default:
        *bits = text.as_bool(false) ? 1 : 0;
        return true;
    }
}

// The four operators that only compare.
template <typename T>
float fCompare(int op, T x, T t)
{
    switch (op)
    {
    case TROPHY_GREATER:
        return x > t ? 1.0f : 0.0f;
    case TROPHY_LESS:
        return x < t ? 1.0f : 0.0f;
    case TROPHY_NOT_EQUAL:
        return x != t ? 1.0f : 0.0f;
    // fEvaluateTrophyCondition sends "==" and ">=" to progress instead, which leaves "<=" as the
    // only operator here.
    default:
        return x <= t ? 1.0f : 0.0f;
    }
}

// Progress x / t in whole numbers. A zero target would trap; it gives what a float
// division gives (infinity for a positive value, NaN for 0), so a zero target is reached
// by any positive value. Wide arithmetic keeps INT_MIN / -1 from trapping as well.
template <typename T>
float fWholeProgress(T x, T t)
{
    if (t == 0)
        return x == 0 ? std::numeric_limits<float>::quiet_NaN()
                      : (x > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity());
    // The division truncates, so 7 against a target of 3 gives 2, while 5 against 6 gives 0 and
    // does not count as reached.
    return float(int64_t(x) / int64_t(t));
}
}

G_TROPHY_VALUE G_TROPHY_VALUE::fFromBool(const std::string& name, bool value)
{
    return {name, value ? 1u : 0u};
}

G_TROPHY_VALUE G_TROPHY_VALUE::fFromFloat(const std::string& name, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return {name, bits};
}

G_TROPHY_VALUE G_TROPHY_VALUE::fFromInt(const std::string& name, int32_t value)
{
    return {name, uint32_t(value)};
}

G_TROPHY_VALUE G_TROPHY_VALUE::fFromUInt(const std::string& name, uint32_t value)
{
    return {name, value};
}

int fParseConditionValueType(const std::string& text)
{
    if (text == "float")
        return TROPHY_FLOAT;
    if (text == "int")
        return TROPHY_INT;
    if (text == "uint")
        return TROPHY_UINT;
    // Unknown type text, a missing name included, is read as a flag.
    return TROPHY_BOOL;
}

int fParseConditionOperator(const std::string& text)
{
    // Each operator's code is its index in this array; text that matches none falls back to ">=".
    static const char* const NAMES[] = {">", "<", "==", "!=", ">=", "<="};
    for (int op = 0; op < 6; ++op)
        if (text == NAMES[op])
            return op;
    return TROPHY_GREATER_EQUAL;
}

float fEvaluateTrophyCondition(const G_TROPHY_CONDITION& condition, const G_TROPHY_VALUE& value)
{
    // A value for some other stat leaves the condition unmet.
    if (value.name != condition.name)
        return 0.0f;
    const int op = condition.op;
    // Callers test the result against 1, so "==" also counts as reached when the value overshoots:
    // 30 against 20 gives 1.5 for both "==" and ">=".
    const bool progress = op == TROPHY_EQUAL || op == TROPHY_GREATER_EQUAL;
    switch (condition.valueType)
    {
    case TROPHY_FLOAT:
    {
        const float x = fAsFloat(value.bits);
        const float t = fAsFloat(condition.value);
        // Float division follows IEEE rules: a zero target gives infinity for a positive value and
        // NaN for 0, matching fWholeProgress.
        return progress ? x / t : fCompare(op, x, t);
    }
    case TROPHY_INT:
    {
        const int32_t x = int32_t(value.bits);
        const int32_t t = int32_t(condition.value);
        return progress ? fWholeProgress(x, t) : fCompare(op, x, t);
    }
    case TROPHY_UINT:
        return progress ? fWholeProgress(value.bits, condition.value) : fCompare(op, value.bits, condition.value);
    default:
    {
        // Flags compare only their low byte.
        const uint8_t x = uint8_t(value.bits);
        const uint8_t t = uint8_t(condition.value);
        // On flags both "==" and ">=" mean equal.
        return progress ? (x == t ? 1.0f : 0.0f) : fCompare(op, x, t);
    }
    }
}

G_TROPHY::G_TROPHY(pugi::xml_node element)
    : name(element.attribute("name").value()),
      gc_id(element.attribute("gc_id").value()),
      desc(element.attribute("desc").value()),
      image_open(element.attribute("image_open").value()),
      image_close(element.attribute("image_close").value()),
      bonus(0)
{
    // The reward is added to the player's coins: a negative one would take them away.
    if (pugi::xml_attribute a = element.attribute("bonus"))
        if (!fReadWhole(a, 0, kMaxAmount, &bonus))
            fReportData("trophy \"" + name + "\"", std::string("the \"bonus\" ") + a.value() +
                                                        " is not an amount of 0 to " + std::to_string(kMaxAmount) +
                                                        " coins: the trophy rewards none");
    // Conditions start at the first "condition" child and run over every sibling after it,
    // whatever its name.
    fLoadConditions(element.child("condition"));
}

void G_TROPHY::fLoadConditions(pugi::xml_node first)
{
    for (pugi::xml_node node = first; node; node = node.next_sibling())
    {
        const pugi::xml_attribute type = node.attribute("value_type");
        const pugi::xml_attribute target = node.attribute("value");
        const pugi::xml_attribute op = node.attribute("operator");
        // A node that lacks the type, target or operator attribute is skipped without a report.
        if (node.type() != pugi::node_element || !type || !target || !op)
            continue;
        G_TROPHY_CONDITION condition;
        condition.name = node.attribute("name").value();
        condition.valueType = fParseConditionValueType(type.value());
        if (!fParseTarget(target, condition.valueType, &condition.value))
        {
            // Without its condition the trophy is never achieved, rather than by a wrong value.
            fReportData("trophy \"" + name + "\"", std::string("the condition's \"value\" ") + target.value() +
                                                        " is no " + type.value() + " number: the condition is left out");
            continue;
        }
        condition.op = fParseConditionOperator(op.value());
        conditions.push_back(condition);
    }
}

bool G_TROPHY::fUpdate(G_TROPHY_VALUE value)
{
    // Only a trophy with exactly one condition can be achieved. After that it answers false, so
    // each achievement is reported only once until fReset.
    if (achieved || conditions.size() != 1)
        return false;
    // NaN compares false, so an undefined progress never achieves.
    achieved = fEvaluateTrophyCondition(conditions.front(), value) >= 1.0f;
    return achieved;
}

G_TROPHIES::~G_TROPHIES()
{
    for (G_TROPHY* trophy : trophies)
        delete trophy;
}

bool G_TROPHIES::fLoad(const std::string& resource)
{
    if (!ZOR::zcREPOSITORY)
        return false;
    // The document is borrowed from the repository and given back after parsing, so the trophies
    // keep only their own string copies.
    pugi::xml_document* document = ZOR::zcREPOSITORY->fGetXml(resource.c_str());
    if (!document)
        return false;
    const pugi::xml_node root = document->child("trophies");
    // Trophies are appended, so loading a second time adds to those already held.
    if (root)
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
            if (child.type() == pugi::node_element)
                trophies.push_back(new G_TROPHY(child));
    ZOR::zcREPOSITORY->fReleaseXml(document);
    // A root with no elements still counts as loaded.
    return bool(root);
}

G_TROPHY* G_TROPHIES::fGetTrophy(int index) const
{
    // An index outside the list gives null rather than reading past the vector.
    return index >= 0 && index < fGetCount() ? trophies[size_t(index)] : nullptr;
}

G_TROPHY* G_TROPHIES::fFindTrophy(const std::string& name) const
{
    // When names repeat, the first trophy with that name is the one found, updated and tested.
    for (G_TROPHY* trophy : trophies)
        if (trophy->fGetName() == name)
            return trophy;
    return nullptr;
}

bool G_TROPHIES::fIsAchieved(const std::string& name) const
{
    const G_TROPHY* trophy = fFindTrophy(name);
    return trophy && trophy->fIsAchieved();
}

bool G_TROPHIES::fUpdateTrophy(const std::string& name, const G_TROPHY_VALUE& value)
{
    G_TROPHY* trophy = fFindTrophy(name);
    return trophy && trophy->fUpdate(value);
}

void G_TROPHIES::fResetAll()
{
    for (G_TROPHY* trophy : trophies)
        trophy->fReset();
}
}
