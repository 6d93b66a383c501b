#pragma once

namespace Engine {
class ScrollRect;
class Text;
}  // namespace Engine

namespace ZembraSDK {

// The layout of a text reader once its label holds the text: the label grows
// to the height of its text wrapped at its width, and the scroll view's
// content to the label's height plus padding; widths stay.
void FitScrollContentToLabel(Engine::ScrollRect& scroll, Engine::Text& label, float padding);

// The height of the label's text when its lines wrap at the label's width.
float WrappedTextHeight(const Engine::Text& label);

}  // namespace ZembraSDK
