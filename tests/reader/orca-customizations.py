# Loaded by Orca from the test's own preferences folder: it changes no
# setting, only writes down what Orca says (also when it reads all) and
# how many accessibility events it throws away when they come faster than
# it can handle them.
#   speech  "<seconds since the epoch> SPEECH OUTPUT: '<text>' ..."
#   drops   "<seconds> dropped <n>"
import logging
import os
import time

from orca import event_manager
from orca import speech

_speech = logging.FileHandler(os.environ["QUORVEL_SPEECH_LOG"])
_speech.setFormatter(logging.Formatter("%(created).3f %(message)s"))
logging.getLogger("speech").addHandler(_speech)

# What "read all" speaks goes to the speech server in chunks, past the log:
# each chunk is logged as the speech server takes it. A newer "read all"
# (Orca starts one itself when a page reports it has loaded) takes over
# from an older one, whose chunks a sound card would never reach.
_sayAll = speech.sayAll
_sayAllRuns = [0]


def _loggedSayAll(utteranceIterator, progressCallback):
    _sayAllRuns[0] += 1
    run = _sayAllRuns[0]

    def logged():
        for context, acss in utteranceIterator:
            if run != _sayAllRuns[0]:
                return
            speech.log.info("SPEECH OUTPUT: '" + context.utterance + "'")
            yield context, acss
    _sayAll(logged(), progressCallback)


speech.sayAll = _loggedSayAll

_drops = open(os.environ["QUORVEL_SPEECH_LOG"] + ".drops", "a", buffering=1)


def _dropped(count):
    if count:
        _drops.write("%.3f dropped %d\n" % (time.time(), count))


_prune = event_manager.EventManager._pruneEventsDuringFlood
_deluge = event_manager.EventManager._ignoreDuringDeluge


def _pruneEventsDuringFlood(self):
    before = self._eventQueue.qsize()
    _prune(self)
    _dropped(before - self._eventQueue.qsize())


def _ignoreDuringDeluge(self, event):
    ignored = _deluge(self, event)
    _dropped(1 if ignored else 0)
    return ignored


event_manager.EventManager._pruneEventsDuringFlood = _pruneEventsDuringFlood
event_manager.EventManager._ignoreDuringDeluge = _ignoreDuringDeluge
