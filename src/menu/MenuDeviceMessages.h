#pragma once

namespace rivora {

/// Hangs the menu's part of the host's `Platform` messages into `Platform::handlers`: what a watched video pays
/// from the panel that is open (money panel 100 money, diamond panel 1 diamond, garage 1 diamond up to the sixth
/// video and 100 money from the seventh), the reward notice or the tutorial's refresh after it, the video button's
/// tutorial check, and the exit dialog's return to its no-advert layout. Each handler looks its panels up anew.
void installMenuDeviceMessages();

}  // namespace rivora
