/*
 * Brings the UI lists and positions of the active and the persistent scene up to date in three
 * passes. Widgets, roots and anchors whose object changed scenes are moved to the right list
 * first, then the roots are laid out, then the anchors applied.
 */
#include "platform/ui/UILayout.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScene.h"
#include "platform/ui/UIWidget.h"

namespace rv {

void UILayout::run(Engine& engine) {
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    UIScene* ui = scene->findSystem<UIScene>();
    if (!ui) continue;
    // Objects moved to the persistent scene keep working after the scene they came from is gone.
    for (std::size_t i = ui->widgets().size(); i-- > 0;) {
      // Counting down keeps the index valid while remove() shortens the list being walked.
      UIWidget* w = ui->widgets()[i];
      if (&w->gameObject().scene() == scene) continue;
      ui->remove(*w);
      UIScene& now = w->gameObject().scene().system<UIScene>();
      now.add(*w);
      w->reg_.scene = &now;
    }
    for (std::size_t i = ui->roots().size(); i-- > 0;) {
      UIRoot* r = ui->roots()[i];
      if (&r->gameObject().scene() == scene) continue;
      ui->remove(*r);
      // The stored scene has to follow the move, because unregister() later takes the root out of
      // the list of whichever scene is stored.
      r->scene_ = &r->gameObject().scene().system<UIScene>();
      r->scene_->add(*r);
    }
    for (std::size_t i = ui->anchors().size(); i-- > 0;) {
      UIAnchor* a = ui->anchors()[i];
      if (&a->gameObject().scene() == scene) continue;
      ui->remove(*a);
      a->scene_ = &a->gameObject().scene().system<UIScene>();
      a->scene_->add(*a);
    }
  }
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    UIScene* ui = scene->findSystem<UIScene>();
    if (!ui) continue;
    for (UIRoot* r : ui->roots()) r->layout(engine.screen());
  }
  // A separate loop, so that the roots of both scenes are in place before the first anchor reads
  // its surroundings.
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    if (UIScene* ui = scene->findSystem<UIScene>())
      for (UIAnchor* a : ui->anchors()) a->apply();
}

}  // namespace rv
