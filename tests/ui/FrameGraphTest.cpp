/*
 * Runs the frame graph on a bare engine with hand-fed input and checks the F3 toggle, the saved
 * setting and the recorded bars. Each step updates the input and sets the measured frame time
 * before it runs an engine frame, because the graph takes both from that frame. The render scale
 * record and the attached game data outlive the test body, so both are reset at the end.
 */
#include <gtest/gtest.h>

#include <span>

#include "core/GameData.h"
#include "core/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlainPrefs.h"
#include "platform/render/RenderScale.h"
#include "support/TempDir.h"
#include "ui/FrameGraph.h"

namespace rivora {
namespace {

TEST(FrameGraph, F3ShowsAndHidesItSavedAndTheBarsFollowTheMeasuredFrames) {
  rv::test::TempDir dir("rivora-graph");
  rv::PlainPrefs settings(dir.path());
  GameData::attach(nullptr, &settings);
  rv::Input input;
  rv::Engine engine;
  engine.setInput(&input);
  FrameGraph* graph = FrameGraph::create(engine);
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(FrameGraph::create(engine), graph) << "one graph";
  EXPECT_FALSE(graph->shown()) << "off by default";
  const auto frame = [&](std::initializer_list<rv::InputEvent> events, float seconds) {
    input.update(0.02f, std::span<const rv::InputEvent>(events.begin(), events.size()));
    rv::RenderScale::current().frameSeconds = seconds;
    engine.frame(0.02f);
  };
  frame({rv::InputEvent::keyDown(rv::Key::F3)}, 0.010f);
  EXPECT_TRUE(graph->shown());
  EXPECT_EQ(GameSettings::getInt(&settings, GameSettings::FRAME_GRAPH), 1);
  frame({rv::InputEvent::keyUp(rv::Key::F3)}, 0.025f);
  frame({}, 0.f);  // not measured: the engine's frame length
  // The newest frame is the last bar. The three frames measured 0.010 s, 0.025 s and nothing, so
  // the last bar falls back to the 0.02 s step, 20 ms.
  EXPECT_FLOAT_EQ(graph->frames()[FrameGraph::barCount - 3], 10.f);
  EXPECT_FLOAT_EQ(graph->frames()[FrameGraph::barCount - 2], 25.f);
  EXPECT_NEAR(graph->frames()[FrameGraph::barCount - 1], 20.f, 1e-3f);
  frame({rv::InputEvent::keyDown(rv::Key::F3)}, 0.01f);
  EXPECT_FALSE(graph->shown());
  EXPECT_EQ(GameSettings::getInt(&settings, GameSettings::FRAME_GRAPH), 0);
  rv::RenderScale::current() = rv::RenderScale{};
  GameData::reset();
}

}  // namespace
}  // namespace rivora
