/*
 * Turns Python arguments into raw-pointer image views, or throws a Python exception that says what
 * was wrong with the array. inputView and outputView share viewOf, which settles the dtype, then
 * the shape, then the strides. outputView first compares the output with the image, and afterwards
 * rules out rows or images that would overwrite pixels still needed. A view does not own its
 * pixels, so the caller must hold on to the array for as long as the view is used.
 */
#include "ArrayImage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace py = pybind11;

namespace zqf {
namespace python {

namespace {

// Written as Python writes a tuple, so one item keeps its trailing comma: 5 alone gives (5,),
// while 4 and 3 give (4, 3) and no items give ().
std::string tupleText(const py::ssize_t* items, py::ssize_t count) {
    std::string text = "(";
    for (py::ssize_t i = 0; i < count; ++i)
        text += (i ? ", " : "") + std::to_string(items[i]) + (count == 1 ? "," : "");
    return text + ")";
}

std::string shapeText(const py::array& a) { return tupleText(a.shape(), a.ndim()); }

std::string dtypeText(const py::array& a) { return py::str(a.dtype()).cast<std::string>(); }

// The depth and white of a dtype the kernels take; false for any other (a byte-swapped float32
// among them).
bool formatOf(const py::array& a, PixelFormat* format) {
    if (a.dtype().equal(py::dtype::of<float>())) {
        *format = {ChannelOrder::Rgba, 32, 1};
    } else if (a.dtype().equal(py::dtype::of<std::uint16_t>())) {
        *format = {ChannelOrder::Rgba, 16, kFullRange16};
    } else if (a.dtype().equal(py::dtype::of<std::uint8_t>())) {
        *format = {ChannelOrder::Rgba, 8, 255};
    } else {
        return false;
    }
    return true;
}

// Checks dtype, shape and layout; the view of an array with the kernels' layout.
ImageView viewOf(const py::array& a, const char* name) {
    ImageView view{};
    if (!formatOf(a, &view.format)) {
        throw py::type_error(std::string(name) +
                             " must be of dtype float32, uint8 or uint16 (white at 1.0, 255 or "
                             "65535, in native byte order), not " +
                             dtypeText(a));
    }
    if (a.ndim() != 3 || (a.shape(2) != 3 && a.shape(2) != 4)) {
        throw py::value_error(std::string(name) +
                              " must have the shape (height, width, 4) for RGBA or (height, "
                              "width, 3) for RGB, not " +
                              shapeText(a));
    }
    // callEffect narrows both lengths to 32-bit integers, which would lose part of a larger value
    // without this bound.
    if (a.shape(0) > INT32_MAX || a.shape(1) > INT32_MAX) {
        throw py::value_error(std::string(name) + " of shape " + shapeText(a) +
                              " is larger than the effects render (2147483647 rows or columns)");
    }
    // formatOf answers Rgba whatever the array, since a dtype says nothing of channels; the length
    // of the last axis decides here.
    if (a.shape(2) == 3) view.format.order = ChannelOrder::Rgb;
    const py::ssize_t sample = a.itemsize();
    // A stride along an axis of one item, or of an array of none, is never followed, so it may
    // be anything.
    const bool channelsAdjacent = a.size() == 0 || a.strides(2) == sample;
    // In RGBA float32 a sample is 4 bytes, so pixels must be 4 * 4 = 16 bytes apart; a slice that
    // takes every second column has a stride of 32 and is refused.
    const bool pixelsAdjacent =
        a.size() == 0 || a.shape(1) <= 1 || a.strides(1) == a.shape(2) * sample;
    const bool aligned = reinterpret_cast<std::uintptr_t>(a.data()) % sample == 0 &&
                         (a.shape(0) <= 1 || a.strides(0) % sample == 0);
    if (!channelsAdjacent || !pixelsAdjacent || !aligned) {
        throw py::value_error(
            std::string(name) + " (shape " + shapeText(a) + ", " + dtypeText(a) + ", strides " +
            tupleText(a.strides(), a.ndim()) +
            ") is not laid out as the effects read and write pixels in place: the channels of a "
            "pixel and the pixels of a row must lie next to each other, and samples on their own "
            "size. Rows may lie anywhere. It is not copied for you: pass "
            "numpy.ascontiguousarray(" +
            name + ") to render a copy");
    }
    // The cast drops const for the input as well, whose view is for reading only; outputView tests
    // writeable before it asks for a view.
    view.data = const_cast<void*>(a.data());
    // A single row has no next row to reach, so its stride, which was not checked above, is
    // replaced by 0.
    view.rowBytes = a.shape(0) <= 1 ? 0 : a.strides(0);
    view.x0 = 0;
    view.y0 = 0;
    return view;
}

// The bytes an array's items span, [first, last).
struct Extent {
    std::uintptr_t first;
    std::uintptr_t last;
};

// A negative stride puts later items below data(), so it lowers first instead of raising last: 3
// rows at -64 bytes move first down by 128. The array must have items, as outputView makes sure,
// since a length of 0 would turn shape - 1 negative.
Extent extentOf(const py::array& a) {
    std::uintptr_t first = reinterpret_cast<std::uintptr_t>(a.data());
    std::uintptr_t last = first + static_cast<std::uintptr_t>(a.itemsize());
    for (py::ssize_t i = 0; i < a.ndim(); ++i) {
        const py::ssize_t span = (a.shape(i) - 1) * a.strides(i);
        if (span < 0) first -= static_cast<std::uintptr_t>(-span);
        if (span > 0) last += static_cast<std::uintptr_t>(span);
    }
    return {first, last};
}

// Relies on equal shapes and dtypes, which outputView has checked by then. The same start is not
// enough: a vertically stretched stride reads other rows, so strides must agree too, except along
// axes of one item, where they have no effect.
bool isSameImage(const py::array& a, const py::array& b) {
    if (a.data() != b.data()) return false;
    for (py::ssize_t i = 0; i < a.ndim(); ++i)
        if (a.shape(i) > 1 && a.strides(i) != b.strides(i)) return false;
    return true;
}

}  // namespace

py::array asArray(py::handle value, const char* name) {
    if (!py::isinstance<py::array>(value)) {
        throw py::type_error(std::string(name) +
                             " must be a numpy array (height, width, 4) or (height, width, 3), "
                             "not " +
                             py::str(py::type::of(value).attr("__name__")).cast<std::string>());
    }
    return py::reinterpret_borrow<py::array>(value);
}

ImageView inputView(const py::array& image) { return viewOf(image, "image"); }

ImageView outputView(const py::array& out, const py::array& image) {
    // Dtype and shape come first because the later steps compare the two arrays axis by axis and
    // byte by byte, which needs them to agree.
    if (!out.dtype().equal(image.dtype())) {
        throw py::type_error("out must be of image's dtype " + dtypeText(image) + ", not " +
                             dtypeText(out));
    }
    if (out.ndim() != image.ndim() ||
        !std::equal(image.shape(), image.shape() + image.ndim(), out.shape())) {
        throw py::value_error("out must have image's shape " + shapeText(image) + ", not " +
                              shapeText(out));
    }
    if (!out.writeable()) throw py::value_error("out is read-only");
    const ImageView view = viewOf(out, "out");
    const py::ssize_t rowLength = out.shape(1) * out.shape(2) * out.itemsize();
    // For 4 RGBA float32 pixels a row is 4 * 4 * 4 = 64 bytes: strides of 64 and of -64 (rows
    // bottom up) pass, 48 is refused. A single row cannot overlap another, so its stride is not
    // looked at.
    if (out.shape(0) > 1 && std::llabs(out.strides(0)) < rowLength) {
        throw py::value_error("out's rows overlap in memory (a row stride of " +
                              std::to_string(out.strides(0)) + " bytes for rows of " +
                              std::to_string(rowLength) + "): its pixels would be written twice");
    }
    if (out.size() > 0 && !isSameImage(out, image)) {
        const Extent o = extentOf(out);
        const Extent i = extentOf(image);
        // Both spans are half-open, so an output that starts on the byte where the image ends is
        // accepted. Whole spans are compared, not single rows: two arrays that interleave row by
        // row are refused as well.
        if (o.first < i.last && i.first < o.last) {
            throw py::value_error(
                "out shares memory with image without being image itself: pixels would be read "
                "after they were written. Pass out=image to render in place, or an array of its "
                "own");
        }
    }
    return view;
}

py::array newOutput(const py::array& image) {
    return py::array(image.dtype(),
                     std::vector<py::ssize_t>(image.shape(), image.shape() + image.ndim()));
}

}  // namespace python
}  // namespace zqf
