/*
 * Calls a line of Python on numpy arrays from the benchmark loop. startPython has to run first,
 * since the rest needs a live interpreter. Each set-up fetches the world's cached arrays, compiles
 * the line into a function and returns a callback that only calls it.
 */
#include "PythonFrames.h"

#include "OfxFrames.h"

#include <pybind11/embed.h>
#include <pybind11/numpy.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace py = pybind11;

namespace zqf {
namespace bench {

namespace {

py::dtype dtypeOf(int bitDepth) {
    return bitDepth == 8    ? py::dtype::of<std::uint8_t>()
           : bitDepth == 16 ? py::dtype::of<std::uint16_t>()
                            : py::dtype::of<float>();
}

// A frame's image and out arrays, made once per world and shared by every frame of it, like the
// OFX sessions' images.
struct Arrays {
    py::array image;
    py::array out;
};

Arrays& arraysOf(const host::World& frame) {
    static std::map<const host::World*, std::unique_ptr<Arrays>> cache;
    std::unique_ptr<Arrays>& arrays = cache[&frame];
    if (arrays) return *arrays;
    const ofxhost::HostImage& source = ofxSource(frame);
    const std::vector<py::ssize_t> shape = {source.height(), source.width(), 4};
    arrays.reset(new Arrays{py::array(dtypeOf(frame.bitDepth()), shape),
                            py::array(dtypeOf(frame.bitDepth()), shape)});
    // Rows are copied as raw bytes, so dtypeOf must match the image's depth. Array row 0 is image
    // row 0, which is the world's bottom row.
    const std::size_t rowBytes = static_cast<std::size_t>(source.width() * source.pixelBytes());
    for (int y = 0; y < source.height(); ++y) {
        std::memcpy(static_cast<char*>(arrays->image.mutable_data()) + y * rowBytes,
                    source.pixel(0, y), rowBytes);
    }
    // Writing the whole array makes its memory resident before timing, so the first frame does not
    // pay those page faults.
    std::memset(arrays->out.mutable_data(), 0, static_cast<std::size_t>(arrays->out.nbytes()));
    return *arrays;
}

}  // namespace

// The interpreter is never finalised: the arrays above live until the process ends.
void startPython() {
    py::initialize_interpreter();
    // Position 0 puts the build's folder ahead of any installed zqf.
    py::module_::import("sys").attr("path").attr("insert")(0, ZQF_PYTHON_DIR);
    py::module_::import("zqf");
}

FrameSetUp pythonFrames(const std::string& call, const WorldSource& world) {
    return [call, world]() -> Frame {
        // The world is asked for here, when a frame is set up, not when pythonFrames is called.
        Arrays& arrays = arraysOf(world());
        py::dict scope;
        scope["zqf"] = py::module_::import("zqf");
        scope["numpy"] = py::module_::import("numpy");
        scope["image"] = arrays.image;
        scope["out"] = arrays.out;
        // Parsed once here, so a frame costs a function call and not a compilation. The function
        // keeps scope alive as its globals.
        py::exec("def frame():\n    " + call + "\n", scope);
        // Copies of the callback share one Python reference through the pointer.
        const auto function = std::make_shared<py::object>(scope["frame"]);
        return [function] {
            try {
                (*function)();
                return true;
            } catch (const py::error_already_set&) {
                return false;
            }
        };
    };
}

}  // namespace bench
}  // namespace zqf
