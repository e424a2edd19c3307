// zqf_ofx_render, for the zqf module's tests: a numpy image rendered by the OFX edition, the
// bundle this build made loaded on the OFX test host as an OFX host loads it.
#include "OfxTestHost.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace py = pybind11;
using namespace zqf::ofxhost;

namespace {

TestHost& host() {
    static TestHost testHost;
    return testHost;
}

Plugin& pluginOf(const std::string& identifier) {
    static Binary binary(host(), ZQF_OFX_BUNDLE);
    Plugin& plugin = binary.plugin(identifier);
    if (!plugin.loaded() &&
        (plugin.load() != kOfxStatOK || plugin.describe() != kOfxStatOK ||
         plugin.describeInContext(kOfxImageEffectContextFilter) != kOfxStatOK)) {
        throw std::runtime_error("OFX plug-in " + identifier + " could not be set up");
    }
    return plugin;
}

const char* depthOf(const py::array& a) {
    if (a.dtype().equal(py::dtype::of<float>())) return kOfxBitDepthFloat;
    if (a.dtype().equal(py::dtype::of<std::uint16_t>())) return kOfxBitDepthShort;
    if (a.dtype().equal(py::dtype::of<std::uint8_t>())) return kOfxBitDepthByte;
    throw py::type_error("no OFX depth for " + py::str(a.dtype()).cast<std::string>());
}

// Row y of the array is the image's row y, wherever the host keeps it in memory.
void copyRows(const py::array& from, HostImage& to) {
    const std::size_t rowBytes = static_cast<std::size_t>(to.width() * to.pixelBytes());
    for (int y = 0; y < to.height(); ++y)
        std::memcpy(to.pixel(0, y), static_cast<const char*>(from.data()) + y * rowBytes, rowBytes);
}

void copyRows(const HostImage& from, py::array& to) {
    const std::size_t rowBytes = static_cast<std::size_t>(from.width() * from.pixelBytes());
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(static_cast<char*>(to.mutable_data()) + y * rowBytes, from.pixel(0, y),
                    rowBytes);
}

// image rendered over the whole frame by the plug-in at its defaults but for values, each a
// parameter's OFX name and value (a boolean 0 or 1, a choice's index from 0, a double), on
// `threads` host threads; its colour premultiplied or straight as the host says.
py::array render(const std::string& identifier, py::array image, const py::dict& values,
                 unsigned threads, bool premultiplied) {
    if (image.ndim() != 3 || (image.shape(2) != 3 && image.shape(2) != 4) ||
        !(image.flags() & py::array::c_style)) {
        throw py::value_error("a C-ordered (height, width, 4 or 3) array, please");
    }
    const OfxRectI bounds = {0, 0, static_cast<int>(image.shape(1)),
                             static_cast<int>(image.shape(0))};
    const char* components = image.shape(2) == 4 ? kOfxImageComponentRGBA : kOfxImageComponentRGB;
    ImageSpec sourceSpec(depthOf(image), components, bounds);
    if (image.shape(2) == 4) {
        sourceSpec.premultiplication =
            premultiplied ? kOfxImagePreMultiplied : kOfxImageUnPreMultiplied;
    }
    HostImage source(sourceSpec);
    copyRows(image, source);
    HostImage output({depthOf(image), components, bounds});
    host().setCpuCount(threads);
    {
        Instance instance(pluginOf(identifier), kOfxImageEffectContextFilter, &source);
        if (instance.create() != kOfxStatOK) throw std::runtime_error("createInstance failed");
        for (const auto& item : values) {
            const std::string name = py::str(item.first);
            if (!instance.setValue(name, item.second.cast<double>()).ok())
                throw std::runtime_error("the plug-in refused " + name);
        }
        RenderOptions options;
        options.window = bounds;
        if (instance.getClipPreferences() != kOfxStatOK ||
            instance.renderFrame(options, output) != kOfxStatOK) {
            throw std::runtime_error("the OFX render failed");
        }
    }
    const Log log = host().log();
    host().clearLog();
    if (!log.violations.empty()) throw std::runtime_error("OFX violation: " + log.violations[0]);
    py::array result(image.dtype(),
                     std::vector<py::ssize_t>(image.shape(), image.shape() + image.ndim()));
    copyRows(output, result);
    return result;
}

}  // namespace

PYBIND11_MODULE(zqf_ofx_render, m) {
    m.def("render", &render, py::arg("identifier"), py::arg("image"), py::arg("values"),
          py::arg("threads") = 2, py::arg("premultiplied") = false);
}
