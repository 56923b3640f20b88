#pragma once
// The runtime permission to record audio. A desktop grants it to every program, so it reads as granted; a
// test can refuse it and count the requests the game makes.
namespace device {

class MicrophonePermission {
public:
    static bool IsGranted();
    static void Request();  // answered at once: nothing changes on a desktop
    static int Requests();  // how many requests were made (tests)
    static void SetGrantedForTests(bool granted);  // also forgets the request count
};

}  // namespace device
