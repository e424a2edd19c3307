/*
 * Turns one Python call into one render and writes the help text for it. callEffect takes the
 * arguments in a fixed order: image, parameter keywords, threads, premultiplied, then out, each
 * refused by an exception before any pixel is touched. What reaches renderEffect is plain C++
 * data, which is what allows the interpreter's lock to be released around it. callDoc reads the
 * same parameter table that the checks use, so the documented defaults and ranges follow the
 * table.
 */
#include "EffectCall.h"

#include "ArrayImage.h"
#include "EffectRender.h"
#include "Multithreader.h"
#include "ParamKeywords.h"

#include <sstream>
#include <vector>

namespace py = pybind11;

namespace zqf {
namespace python {

namespace {

// None gives workerCount(). Otherwise the object must work as an index, which lets numpy integers
// in and keeps floats out: 2.0 is a TypeError, while 0 and 257 are ValueErrors.
unsigned threadCount(py::handle threads) {
    if (threads.is_none()) return workerCount();
    const std::string refusal =
        "threads takes None (one per processor) or a whole number from 1 to " +
        std::to_string(kMostThreads) + ", not " + py::repr(threads).cast<std::string>();
    // Python's bool is a subclass of int, so without the first test True would pass as one thread.
    if (PyBool_Check(threads.ptr()) || !PyIndex_Check(threads.ptr())) throw py::type_error(refusal);
    // Clipped to the range of Py_ssize_t, so that a huge number is refused as too large.
    const Py_ssize_t n = PyNumber_AsSsize_t(threads.ptr(), nullptr);
    if (n < 1 || n > kMostThreads) throw py::value_error(refusal);
    return static_cast<unsigned>(n);
}

// How the image's colour relates to its alpha: the OpenFX plug-ins' "Source Alpha" without its
// "From Host", since here the caller is the host. True or False alone: a truthy object in its
// place is more likely a mistake than a choice.
Composite compositeOf(py::handle premultiplied) {
    if (!PyBool_Check(premultiplied.ptr())) {
        throw py::type_error("premultiplied takes True or False, not " +
                             py::repr(premultiplied).cast<std::string>());
    }
    Composite c;
    c.premultiplied = premultiplied.cast<bool>();
    return c;
}

// Writes a default as a Python literal for the signature. A popup's value counts from 1, so a
// default of 1 names the text at index 0.
std::string defaultText(const ParamDescription& p) {
    if (p.kind == ParamKind::Checkbox) return p.dephault > 0 ? "True" : "False";
    if (p.kind == ParamKind::Popup) {
        return "'" + choiceTexts(p)[static_cast<std::size_t>(p.dephault) - 1] + "'";
    }
    std::ostringstream text;
    text << p.dephault;
    const std::string number = text.str();
    // Keeps a slider's default looking like a float: 1 prints as "1" and becomes "1.0", while
    // "0.5" and "1e-05" already show it and stay as they are.
    return number.find_first_of(".e") == std::string::npos ? number + ".0" : number;
}

}  // namespace

py::array callEffect(const EffectCore& core, const char* function, py::handle image, py::handle out,
                     py::handle premultiplied, py::handle threads, const py::dict& keywords) {
    const py::array source = asArray(image, "image");
    const ImageView input = inputView(source);
    const std::vector<double> values = valuesFromKeywords(core, function, keywords);
    const unsigned count = threadCount(threads);
    const Composite composite = compositeOf(premultiplied);
    // A new array is allocated only once the other arguments have been accepted. Both source and
    // target stay referenced to the end of the function, because the views point into their
    // memory.
    const py::array target = out.is_none() ? newOutput(source) : asArray(out, "out");
    const ImageView output = outputView(target, source);
    // The shape is rows first: (1080, 1920, 4) gives width 1920 and height 1080.
    const auto width = static_cast<std::int32_t>(source.shape(1));
    const auto height = static_cast<std::int32_t>(source.shape(0));
    {
        // No Python object may be used inside this block. Its end takes the lock back, which the
        // return and the release of the array references need.
        py::gil_scoped_release unlocked;
        renderEffect(core, input, output, width, height, values.data(), composite, count);
    }
    return target;
}

std::string callDoc(const EffectCore& core, const char* function) {
    const std::vector<Keyword> keywords = keywordsOf(core);
    std::string doc =
        std::string(function) + "(image, *, out=None, premultiplied=False, threads=None";
    for (const Keyword& k : keywords)
        doc += ", " + k.name + "=" + defaultText(core.params[k.index]);
    doc += ")\n\n" + std::string(core.name) + ": " + core.description +
           "\n\nimage is a numpy array (height, width, 4) RGBA or (height, width, 3) RGB of "
           "float32, uint8 or uint16 (white at 1.0, 255 or 65535). The result is a new array of "
           "its shape and dtype, or out, which may be image itself. threads: the threads the "
           "render is spread over, taking its rows in pieces, one per processor by default. "
           "premultiplied: whether the "
           "colour is premultiplied by alpha (True): the effect then sees it divided by alpha "
           "where alpha allows, as the OpenFX plug-ins do, and the result is multiplied back.\n";
    for (const Keyword& k : keywords) {
        const ParamDescription& p = core.params[k.index];
        doc += "\n" + k.name + " (" + p.name + "): " + acceptedText(p) + ". " + p.hint;
    }
    return doc;
}

}  // namespace python
}  // namespace zqf
