/*
 * Maps Python keywords to the array of doubles the core renders with, and back to words for errors
 * and help. valuesFromKeywords starts from the table's defaults, looks each given name up in the
 * list from keywordsOf, and has the converter for the parameter's kind check and store the value.
 * The converters throw on a wrong type or value, with wording from acceptedText, so a message and
 * the documentation describe a parameter alike.
 */
#include "ParamKeywords.h"

#include "ChoiceOptions.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace py = pybind11;

namespace zqf {
namespace python {

namespace {

// A parameter of another kind gets no keyword, so it always renders with its default.
bool isSettable(const ParamDescription& p) {
    return p.kind == ParamKind::Checkbox || p.kind == ParamKind::Popup ||
           p.kind == ParamKind::FloatSlider;
}

// Default stream formatting gives six significant digits and no trailing zeros: 1.0 reads "1" and
// 0.25 reads "0.25".
std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string reprText(py::handle value) { return py::repr(value).cast<std::string>(); }

bool isUnbounded(const ParamDescription& p) {
    return std::isinf(p.validMin) && p.validMin < 0 && std::isinf(p.validMax) && p.validMax > 0;
}

double checkboxValue(const std::string& name, const ParamDescription& p, py::handle value) {
    // numpy's bool_ is no Python bool, but is one to a reader.
    const bool isBool = PyBool_Check(value.ptr()) ||
                        py::isinstance(value, py::module_::import("numpy").attr("bool_"));
    if (!isBool)
        throw py::type_error(name + " takes " + acceptedText(p) + ", not " + reprText(value));
    return value.cast<bool>() ? 1.0 : 0.0;
}

double popupValue(const std::string& name, const ParamDescription& p, py::handle value) {
    const std::string refusal = name + " takes " + acceptedText(p) + ", not " + reprText(value);
    if (!py::isinstance<py::str>(value)) throw py::type_error(refusal);
    const std::string text = value.cast<std::string>();
    const std::vector<std::string> choices = choiceTexts(p);
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == text) return static_cast<double>(i + 1);
    throw py::value_error(refusal);
}

double sliderValue(const std::string& name, const ParamDescription& p, py::handle value) {
    // Built ahead of the conversion, so that repr does not run while a Python error is pending.
    const std::string refusal = name + " takes " + acceptedText(p) + ", not " + reprText(value);
    // A bool is an int to Python, but True is no level; strings and complex numbers convert by
    // float() or not at all, and neither is meant.
    if (PyBool_Check(value.ptr()) || py::isinstance<py::str>(value) ||
        PyComplex_Check(value.ptr()) || !PyNumber_Check(value.ptr())) {
        throw py::type_error(refusal);
    }
    const double number = PyFloat_AsDouble(value.ptr());
    // -1.0 is both a legal number and PyFloat_AsDouble's sign of failure; only a pending error
    // tells them apart.
    if (number == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();  // an int too large for a double
        throw py::value_error(refusal);
    }
    // NaN compares false with both bounds and would slip through the range test, hence its own
    // branch. An infinity passes where the bound on its side is infinite, since inf > inf is
    // false.
    if (std::isnan(number) ? !isUnbounded(p) : number < p.validMin || number > p.validMax)
        throw py::value_error(refusal);
    return number;
}

}  // namespace

// Each capital starts a new word, even within a run of them: "maxRGB" becomes "max_r_g_b". A
// leading capital gets no underscore.
std::string snakeCase(const char* camelCase) {
    std::string name;
    for (const char* c = camelCase; *c; ++c) {
        // std::isupper is undefined for a negative char, so the byte is made unsigned first.
        const unsigned char u = static_cast<unsigned char>(*c);
        if (std::isupper(u)) {
            if (!name.empty()) name += '_';
            name += static_cast<char>(std::tolower(u));
        } else {
            name += *c;
        }
    }
    return name;
}

// Entry 0 of the table is never offered as a keyword. The index kept is the table's own, so
// skipped entries shift nothing: if only entries 1 and 3 are settable, their indices stay 1 and 3.
std::vector<Keyword> keywordsOf(const EffectCore& core) {
    std::vector<Keyword> keywords;
    for (int i = 1; i < core.paramCount; ++i)
        if (isSettable(core.params[i]))
            keywords.push_back({snakeCase(core.params[i].scriptName), i});
    return keywords;
}

std::vector<std::string> choiceTexts(const ParamDescription& param) {
    std::vector<std::string> texts = choiceOptions(param.choices);
    // Holds the list to choiceCount entries, dropping extras or padding with empty texts, so a
    // popup value from 1 to choiceCount can be used as an index after subtracting 1.
    texts.resize(static_cast<std::size_t>(param.choiceCount));
    return texts;
}

std::string acceptedText(const ParamDescription& p) {
    switch (p.kind) {
    case ParamKind::Checkbox:
        return "True or False";
    case ParamKind::Popup: {
        std::string text = "one of ";
        const std::vector<std::string> choices = choiceTexts(p);
        for (std::size_t i = 0; i < choices.size(); ++i)
            text += (i ? ", '" : "'") + choices[i] + "'";
        return text;
    }
    default:
        break;
    }
    // Reached by sliders, whose wording depends on which bounds are infinite: 0 to infinity reads
    // "a number of at least 0 (infinity included)".
    const bool lowOpen = std::isinf(p.validMin);
    const bool highOpen = std::isinf(p.validMax);
    if (lowOpen && highOpen) return "any number (NaN and infinities included)";
    if (highOpen) return "a number of at least " + numberText(p.validMin) + " (infinity included)";
    if (lowOpen) return "a number of at most " + numberText(p.validMax);
    return "a number from " + numberText(p.validMin) + " to " + numberText(p.validMax);
}

std::vector<double> valuesFromKeywords(const EffectCore& core, const char* function,
                                       const py::dict& keywords) {
    std::vector<double> values(static_cast<std::size_t>(core.paramCount), 0.0);
    // Fills every slot, including entry 0 and the kinds without a keyword, which the loop below
    // cannot reach.
    for (int i = 0; i < core.paramCount; ++i)
        values[static_cast<std::size_t>(i)] = core.params[i].dephault;
    const std::vector<Keyword> known = keywordsOf(core);
    for (const auto& item : keywords) {
        const std::string name = py::str(item.first);
        const Keyword* keyword = nullptr;
        for (const Keyword& k : known)
            if (k.name == name) keyword = &k;
        if (!keyword) {
            std::string names;
            // Each name brings its own leading comma, so the list can follow "threads" directly
            // and may be empty.
            for (const Keyword& k : known) names += ", " + k.name;
            throw py::type_error(std::string(function) + "() got an unexpected keyword argument '" +
                                 name + "'; it takes out, premultiplied, threads" + names);
        }
        const ParamDescription& p = core.params[keyword->index];
        double& value = values[static_cast<std::size_t>(keyword->index)];
        if (p.kind == ParamKind::Checkbox) {
            value = checkboxValue(name, p, item.second);
        } else if (p.kind == ParamKind::Popup) {
            value = popupValue(name, p, item.second);
        } else {
            value = sliderValue(name, p, item.second);
        }
    }
    return values;
}

}  // namespace python
}  // namespace zqf
